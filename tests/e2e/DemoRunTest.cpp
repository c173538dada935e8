#include "tests/e2e/E2ETestSupport.h"

namespace e2e {
namespace {

// The README's main run: the demo touch script on the demo pack with its own asset server.
class DemoRunTest : public GameRun {
public:
    std::string demoRun() {
        const hosttest::Run result = hosttest::runHost(
            dir,
            {"--writable", writable(), "--log", dir / "demo.log", "--asset-server", "local",
             "--touches", std::string(GAME_SOURCE_DIR) + "/demo/touches/title-to-selection.txt",
             "--seconds", "12"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        log = readFile(dir / "demo.log");
        // The server's port is the only thing a run may choose for itself.
        const size_t start = log.find("asset server http://127.0.0.1:");
        if (start != std::string::npos) log.erase(start, log.find('/', start + 30) - start);
        return log;
    }
};

TEST_F(DemoRunTest, TheMainRunReachesSongSelectionThroughTheAssetUpdateTheSameWayTwice) {
    const std::string first = demoRun();
    EXPECT_EQ(screens(), (Screens{"SplashScene", "TopScene", "SplashScene", "TopScene",
                                  "LoadingScene", "MusicSelectScene"}))
        << first;
    EXPECT_TRUE(fs::exists(writable() + "/tessaroll.manifest/version_android.txt"));
    EXPECT_TRUE(fs::exists(data()));

    fs::remove_all(writable());
    EXPECT_EQ(demoRun(), first);
}

}  // namespace
}  // namespace e2e
