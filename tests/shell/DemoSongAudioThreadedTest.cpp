// The demo pack's song and preview audio: every file the demo master names for any chart
// lies in the asset server's folder with the master's digest, is audio that lasts past the
// charts it plays, and comes down through the real download manager from game-host's own
// asset server.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "data/MusicUtils.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/MasterNote.h"
#include "platform/host/AssetServer.h"
#include "play/notes/NoteInfo.h"
#include "tests/shell/ShellTestSupport.h"

namespace shelltest {
namespace {

using murex::DownloadManager;
using murex::FileInfo;
using murex::MusicUtils;

const std::string SERVED = std::string(GAME_DATA_DIR) + "/AssetServer/";

class DemoSongAudioThreaded : public ShellTest {
public:
    void SetUp() override {
        ShellTest::SetUp();
        // The demo master as built, not the fixture's own digests.
        std::filesystem::copy_file(std::string(GAME_DATA_DIR) + "/master.db",
                                   dir / "pack/master.db",
                                   std::filesystem::copy_options::overwrite_existing);
        murex::MasterMusic::resetForTest();
    }

    // Every file any chart (or the song itself) of the demo plays or previews, by name.
    struct Named {
        FileInfo info;
        bool preview = false;
        // The latest point of the music any chart that plays the file reaches, in seconds.
        float lastNote = 0.0f;
    };
    std::map<std::string, Named> namedFiles() {
        std::map<std::string, Named> files;
        for (const murex::MusicData& song : murex::MasterMusic::getInstance()->getAll()) {
            std::vector<int> charts = {song.id};
            for (int chart : song.note_id_list)
                if (chart != 0) charts.push_back(chart);
            for (int chart : charts) {
                const FileInfo audio = MusicUtils::getMusicFileInfo(song.id, chart);
                Named& named = files[audio.fileName];
                named.info = audio;
                if (chart != song.id) named.lastNote = std::max(named.lastNote, endOf(song, chart));
                const FileInfo preview = MusicUtils::getPreviewFileInfo(song.id, chart);
                files[preview.fileName] = Named{preview, true, 0.0f};
            }
        }
        return files;
    }

    // Where the chart's last note falls on the music's own clock: the music starts 2 s plus
    // the song's delay before the chart's music-start note.
    static float endOf(const murex::MusicData& song, int chart) {
        murex::NoteInfo info(murex::MasterNote::getInstance()->get(chart).data,
                             murex::NoteInfo::Options{});
        EXPECT_TRUE(info.isValid()) << chart << ": " << info.getError();
        float start = 0.0f, last = 0.0f;
        for (murex::Note* note : info.getNotes()) {
            if (note->getType() == murex::NoteType::BgmStart) start = note->getTime();
            last = std::max(last, note->getTime());
        }
        for (murex::Note* note : info.getNotes()) murex::Note::release(note);
        return last - start + 2.0f + song.delay;
    }

    static double secondsOf(const std::string& path) {
        SF_INFO info = {};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (!file) return -1.0;
        sf_close(file);
        return static_cast<double>(info.frames) / info.samplerate;
    }
};

TEST_F(DemoSongAudioThreaded, EveryNamedFileIsServedWithItsDigestAndOutlastsItsCharts) {
    const std::map<std::string, Named> files = namedFiles();
    ASSERT_GE(files.size(), 30u);
    EXPECT_TRUE(files.count("first_light_hard.ogg")) << "the dense chart has its own audio";
    EXPECT_TRUE(files.count("Preview/preview_1020_hard.ogg"));
    for (const auto& [name, named] : files) {
        ASSERT_FALSE(name.empty());
        const std::string path = SERVED + name;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << name;
        EXPECT_EQ(named.info.hash, engine::AssetsManager::md5OfFile(path)) << name;
        EXPECT_EQ(named.info.hash.size(), 32u) << name;
        const double seconds = secondsOf(path);
        EXPECT_GT(seconds, 3.0) << name << " is not readable audio of a few seconds";
        // Past the last note by at least a second, and not much longer, so the play ends soon.
        if (!named.preview) {
            EXPECT_GE(seconds, named.lastNote + 1.0) << name;
            EXPECT_LE(seconds, named.lastNote + 6.0) << name;
        }
        EXPECT_LT(std::filesystem::file_size(path), 300u * 1024u) << name;
    }
    // Nothing stray: the folder holds these and the asset update's own files.
    std::set<std::string> extra;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SERVED)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().lexically_relative(SERVED).string();
        if (!files.count(name)) extra.insert(name);
    }
    EXPECT_EQ(extra,
              (std::set<std::string>{"master.db", "tessaroll.manifest", "version_android.txt"}));
}

TEST_F(DemoSongAudioThreaded, EverySongAndPreviewDownloadsFromTheHostsAssetServerAndVerifies) {
    server.reset();
    engine::AssetServer assets;
    std::string why;
    ASSERT_TRUE(assets.start(SERVED, why)) << why;
    ASSERT_EQ(assets.packageUrl(), FileInfo::ASSET_BASE_URL);

    const std::map<std::string, Named> files = namedFiles();
    std::map<std::string, std::string> ends;
    for (const auto& [name, named] : files) {
        auto ok = [&ends, name = name] { ends[name] = "success"; };
        auto error = [&ends, name = name] { ends[name] = "error"; };
        if (named.preview) {
            DownloadManager::getInstance()->downloadPreview(named.info, ok, error, nullptr);
        } else {
            EXPECT_TRUE(DownloadManager::getInstance()->isNeedDownloadMusic(named.info)) << name;
            DownloadManager::getInstance()->downloadMusic(named.info, ok, error, nullptr);
        }
    }
    ASSERT_TRUE(pumpUntil([&] { return ends.size() == files.size(); }));
    for (const auto& [name, named] : files) {
        EXPECT_EQ(ends[name], "success") << name;
        EXPECT_EQ(engine::AssetsManager::md5OfFile(local(name)), named.info.hash) << name;
        EXPECT_EQ(readFile(local(name)), readFile(SERVED + name)) << name;
        if (!named.preview) {
            EXPECT_FALSE(DownloadManager::getInstance()->isNeedDownloadMusic(named.info)) << name;
        }
    }
    const std::string song =
        cell(writable + "data.db", "SELECT music_hash FROM music_hash WHERE id = 1002");
    EXPECT_EQ(song, MusicUtils::getMusicFileInfo(1000, 1002).hash);
}

}  // namespace
}  // namespace shelltest
