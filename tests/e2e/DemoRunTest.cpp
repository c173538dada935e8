#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "tests/e2e/E2ETestSupport.h"

namespace e2e {
namespace {

// The README's main run: a demo touch script on the demo pack with its own asset server,
// from launch through a play and back to song selection.
class DemoRunTest : public GameRun {
public:
    static constexpr const char* AUTO_SCRIPT = "/demo/touches/whole-game.txt";
    static constexpr const char* PLAYED_SCRIPT = "/demo/touches/whole-game-played.txt";
    // The result screen reports its score as it opens.
    static constexpr const char* RESULT_MARK = "AppActivity.sendEventPostScore";

    std::string demoRun(const char* script, double seconds,
                        const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {"--writable",     writable(),
                                         "--log",          dir / "demo.log",
                                         "--asset-server", "local",
                                         "--touches",      std::string(GAME_SOURCE_DIR) + script,
                                         "--seconds",      std::to_string(seconds)};
        args.insert(args.end(), more.begin(), more.end());
        const hosttest::Run result = hosttest::runHost(dir, args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        log = readFile(dir / "demo.log");
        // The server's port is the only thing a run may choose for itself.
        const size_t start = log.find("asset server http://127.0.0.1:");
        if (start != std::string::npos) log.erase(start, log.find('/', start + 30) - start);
        return log;
    }

    // The screens entered, with "Result" where the play's result screen opened.
    Screens road() const {
        Screens out;
        std::istringstream lines(log);
        std::string line;
        const std::string mark = "host scene entered: ";
        while (std::getline(lines, line)) {
            if (line.find(RESULT_MARK) != std::string::npos) out.push_back("Result");
            const size_t at = line.find(mark);
            if (at == std::string::npos || line.find("Transition") != std::string::npos) continue;
            const std::string what = line.substr(at + mark.size());
            const size_t quote = what.find('"');
            out.push_back(quote == std::string::npos
                              ? what
                              : what.substr(quote + 1, what.size() - quote - 2));
        }
        return out;
    }

    std::string masterHash() const {
        return cell(packMaster(), "SELECT hash FROM music WHERE id=1000");
    }
    std::string scoreRows() const { return cell(data(), "SELECT count(*) FROM score"); }

    // Song 1000's audio came from the asset server: on disk with the master's digest, and
    // the digest recorded for the song.
    void expectSongDownloaded() const {
        const std::string song = writable() + "/Downloads/first_light.ogg";
        ASSERT_TRUE(fs::exists(song));
        EXPECT_NE(masterHash(), "");
        EXPECT_EQ(engine::AssetsManager::md5OfFile(song), masterHash());
        EXPECT_EQ(cell(data(), "SELECT music_hash FROM music_hash WHERE id=1000"), masterHash());
    }
};

const Screens TO_FIRST_SELECTION = {"SplashScene", "TopScene",     "SplashScene",
                                    "TopScene",    "LoadingScene", "MusicSelectScene"};

Screens then(Screens road, const Screens& more) {
    road.insert(road.end(), more.begin(), more.end());
    return road;
}

TEST_F(DemoRunTest, TheMainRunPlaysAChartWithAutoPlayAndComesBackTheSameWayTwice) {
    const std::string first = demoRun(AUTO_SCRIPT, 40);
    // Auto play shows no result and saves no score.
    EXPECT_EQ(road(),
              then(TO_FIRST_SELECTION, {"DownloadScene", "MusicPlayScene", "MusicSelectScene"}))
        << first;
    EXPECT_TRUE(fs::exists(writable() + "/tessaroll.manifest/version_android.txt"));
    EXPECT_EQ(cell(data(), "SELECT value FROM kvs WHERE id='auto'"), "1");
    EXPECT_EQ(scoreRows(), "0");
    expectSongDownloaded();
    EXPECT_TRUE(logHas("play \"" + writable() + "/Downloads/first_light.ogg\" mixer=bgm"));

    fs::remove_all(writable());
    EXPECT_EQ(demoRun(AUTO_SCRIPT, 40), first);
}

TEST_F(DemoRunTest, ThePlayedRunHitsEveryNoteShowsTheResultAndSavesTheScoreTheSameWayTwice) {
    const std::string first = demoRun(PLAYED_SCRIPT, 42);
    EXPECT_EQ(road(), then(TO_FIRST_SELECTION,
                           {"DownloadScene", "MusicPlayScene", "Result", "MusicSelectScene"}))
        << first;
    EXPECT_TRUE(logHas("(\"First Light (Easy)\", \"All Perfect\", \"1000000\")")) << first;
    EXPECT_EQ(cell(data(), "SELECT value FROM kvs WHERE id='auto'"), "0");
    EXPECT_EQ(scoreRows(), "1");
    EXPECT_EQ(cell(data(),
                   "SELECT score || ' ' || miss_count || ' ' || max_combo || ' ' || state "
                   "FROM score WHERE note_id=1000"),
              "1000000 0 12 5");
    expectSongDownloaded();

    fs::remove_all(writable());
    EXPECT_EQ(demoRun(PLAYED_SCRIPT, 42), first);
}

// The README's roads with --screenshots: besides one picture a screen, the play with its
// notes in flight and the result after its count-up; in Japanese the road of its own
// script (no language asked, the tutorial before the first play) plays the same chart.
TEST_F(DemoRunTest, TheRoadsPicturesShowThePlayAndTheResultInEitherLanguage) {
    struct Road {
        const char* script;
        double seconds;
        const char* language;
        Screens screens;
        std::vector<std::string> pictures;
    };
    const Road roads[] = {
        {PLAYED_SCRIPT,
         42,
         "en",
         then(TO_FIRST_SELECTION,
              {"DownloadScene", "MusicPlayScene", "Result", "MusicSelectScene"}),
         {"001-SplashScene.png", "002-TopScene.png", "003-SplashScene.png", "004-TopScene.png",
          "005-LoadingScene.png", "006-MusicSelectScene.png", "007-DownloadScene.png",
          "008-MusicPlayScene.png", "009-play-notes.png", "010-result.png",
          "011-MusicSelectScene.png"}},
        {"/demo/touches/whole-game-played-ja.txt",
         47,
         "ja",
         {"SplashScene", "TopScene", "LoadingScene", "MusicSelectScene", "DownloadScene",
          "MusicPlayScene", "Result", "MusicSelectScene"},
         {"001-SplashScene.png", "002-TopScene.png", "003-LoadingScene.png",
          "004-MusicSelectScene.png", "005-DownloadScene.png", "006-MusicPlayScene.png",
          "007-play-notes.png", "008-result.png", "009-MusicSelectScene.png"}},
        {"/demo/touches/whole-game-ja.txt",
         44,
         "ja",
         {"SplashScene", "TopScene", "LoadingScene", "MusicSelectScene", "DownloadScene",
          "MusicPlayScene", "MusicSelectScene"},
         {"001-SplashScene.png", "002-TopScene.png", "003-LoadingScene.png",
          "004-MusicSelectScene.png", "005-DownloadScene.png", "006-MusicPlayScene.png",
          "007-play-notes.png", "008-MusicSelectScene.png"}},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.script);
        fs::remove_all(writable());
        fs::remove_all(dir / "shots");
        const std::string log = demoRun(r.script, r.seconds,
                                        {"--language", r.language, "--screenshots", dir / "shots"});
        EXPECT_EQ(road(), r.screens) << log;
        EXPECT_TRUE(logHas("ended (auto play, not saved): score 1000000, all perfect") ||
                    logHas("ended: score 1000000, all perfect"))
            << log;
        std::vector<std::string> pictures;
        for (const auto& entry : fs::directory_iterator(dir / "shots"))
            pictures.push_back(entry.path().filename().string());
        std::sort(pictures.begin(), pictures.end());
        EXPECT_EQ(pictures, r.pictures);
    }
}

// Runs the played script and kills game-host (SIGKILL) as soon as the result's coins are
// stored, before the tap that leaves it; true when it was killed there.
bool killedOnTheResult(GameRun& run, const std::string& script) {
    std::vector<std::string> argv = {GAME_HOST_PATH,
                                     "--writable",
                                     run.writable(),
                                     "--log",
                                     run.dir / "kill.log",
                                     "--asset-server",
                                     "local",
                                     "--touches",
                                     script,
                                     "--seconds",
                                     "39"};
    std::vector<char*> cargs;
    for (std::string& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execv(cargs[0], cargs.data());
        ::_exit(127);
    }
    bool killed = false;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        // Read without taking SQLite's lock, so the watch never makes a write of the game's
        // fail as busy. Such a read also sees a write not yet committed: the coins count as
        // stored only once no journal is left beside the file.
        const std::string pending = cell("file:" + run.data() + "?immutable=1",
                                         "SELECT value FROM kvs WHERE id = 'pending_coin'");
        if (pending != "<none>" && pending != "0" && !fs::exists(run.data() + "-journal")) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            killed = true;
            break;
        }
        ::usleep(2000);
    }
    // A later write the kill cut short is rolled back, as the game's next open does, so the
    // test's read-only checks can read the file.
    runSql(run.data(), "SELECT count(*) FROM kvs");
    return killed;
}

TEST_F(DemoRunTest, ThePlaysCoinsSurviveAKillOnTheResultAndAreCreditedOnceAtTheNextStart) {
    const bool killed = killedOnTheResult(*this, std::string(GAME_SOURCE_DIR) + PLAYED_SCRIPT);
    // The score is saved; the coins wait in the player database, not yet credited.
    EXPECT_EQ(scoreRows(), "1");
    EXPECT_TRUE(killed) << "the result never stored its coins";
    EXPECT_EQ(cell(data(), "SELECT value FROM kvs WHERE id = 'pending_coin'"), "1168");
    EXPECT_EQ(cell(data(), "SELECT ifnull(max(value), 0) FROM kvs WHERE id = 'coin'"), "0");

    // The next start credits them on song selection, once.
    demoRun("/demo/touches/title-to-selection.txt", 10);
    EXPECT_EQ(road().back(), "MusicSelectScene") << log;
    EXPECT_EQ(cell(data(), "SELECT value FROM kvs WHERE id = 'coin'"), "1168");
    EXPECT_EQ(cell(data(), "SELECT count(*) FROM kvs WHERE id = 'pending_coin'"), "0");
    demoRun("/demo/touches/title-to-selection.txt", 10);
    EXPECT_EQ(cell(data(), "SELECT value FROM kvs WHERE id = 'coin'"), "1168");
}

}  // namespace
}  // namespace e2e
