// game-host --screenshots: one PNG of each screen entered, named in order after the scene,
// drawn from the scene's first whole frame after its transition.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/actions/ActionInstant.h"
#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/base/Application.h"
#include "platform/engine/base/ApplicationStartup.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/transitions/TransitionFade.h"
#include "platform/host/DesktopHost.h"
#include "tests/platform/HostTestUtil.h"

using engine::Color4B;
using engine::Director;
using engine::HostOptions;
namespace fs = std::filesystem;

namespace shots {

// A screen of the game's own, as createScene functions wrap them in a plain scene.
class TitleLayer : public engine::LayerColor {
public:
    static TitleLayer* create() {
        auto* layer = new TitleLayer();
        layer->initWithColor(Color4B(0, 0, 255, 255));
        layer->autorelease();
        return layer;
    }
};

// A screen that is a scene class of its own.
class ResultScene : public engine::Scene {
public:
    static ResultScene* create() {
        auto* scene = new ResultScene();
        scene->init();
        scene->autorelease();
        scene->addChild(engine::LayerColor::create(Color4B(0, 255, 0, 255), 100, 100));
        return scene;
    }
};

engine::Scene* later(engine::Scene* scene, float delay, std::function<void()> then) {
    auto* clock = engine::Node::create();
    scene->addChild(clock);
    clock->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(then))}));
    return scene;
}

// Red start screen -> (fade) title -> result, which lasts one frame -> red again.
class ScreensApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Scene* start = engine::Scene::create();
        start->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255)));
        later(start, 0.2f, [] {
            engine::Scene* title = engine::Scene::create();
            title->addChild(TitleLayer::create());
            later(title, 0.5f, [] {
                engine::Scene* result = ResultScene::create();
                later(result, 0.0f, [] {
                    engine::Scene* last = engine::Scene::create();
                    last->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255)));
                    Director::getInstance()->replaceScene(last);
                });
                Director::getInstance()->replaceScene(result);
            });
            Director::getInstance()->replaceScene(engine::TransitionFade::create(0.3f, title));
        });
        Director::getInstance()->runWithScene(start);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The pixel at (x, y) from the top left of a PNG, as r, g, b.
std::vector<int> pixelOf(const std::string& path, int x, int y, int* width = nullptr) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    if (width) *width = static_cast<int>(image.width);
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    return {p[0], p[1], p[2]};
}

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs ScreensApp for the frames from a fresh start, its files in dir: the pictures the
// host wrote (-1, a test failure, when it did not start).
int runScreens(const hosttest::TempDir& dir, HostOptions options, int frames) {
    Director::resetForTests();
    engine::FileUtils::getInstance()->resetForTest();
    options.writablePath = dir / "player";
    options.resourcePaths = {dir.path().string()};
    options.logPath = dir / "run.log";
    options.length = HostOptions::Length::FRAMES;
    options.frames = frames;
    engine::HostHooks hooks;
    hooks.startup = [](JNIEnv*) { engine::keepApplication(new ScreensApp()); };
    engine::DesktopHost host(options, hooks);
    std::string error;
    if (!host.start(error)) {
        ADD_FAILURE() << error;
        return -1;
    }
    while (host.runSlot()) {
    }
    host.shutdown();
    return host.screenshotsWritten();
}

TEST(HostScreenshotsTest, EachScreenEnteredGetsOnePngNamedInOrderAfterItsTransition) {
    hosttest::TempDir dir;
    HostOptions options;
    options.screenshotsPath = dir / "shots/new";  // made when missing
    EXPECT_EQ(runScreens(dir, options, 90), 3);
    const std::string shots = dir / "shots/new/";
    // The transition gets none; the result screen was left after one frame.
    EXPECT_EQ(filesIn(shots),
              (std::vector<std::string>{"001-Scene.png", "002-TitleLayer.png", "004-Scene.png"}));
    int width = 0;
    EXPECT_EQ(pixelOf(shots + "001-Scene.png", 480, 270, &width), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(width, 960);
    // Faded in completely: no trace of the fade's black or of the start screen.
    EXPECT_EQ(pixelOf(shots + "002-TitleLayer.png", 480, 270), (std::vector<int>{0, 0, 255}));
    const std::string log = hosttest::readFile(dir / "run.log");
    for (const char* line :
         {"host scene entered: engine::TransitionFade\n", "host screenshot 001-Scene.png\n",
          "host screenshot 002-TitleLayer.png\n",
          "host screenshot 003-ResultScene.png skipped: the scene was left\n",
          "host screenshot 004-Scene.png\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\nin:\n" << log;
    Director::resetForTests();
}

// A script's "screenshot NAME" takes the frame of its moment, counted with the scenes' own;
// without a folder it is only logged.
TEST(HostScreenshotsTest, AScriptsScreenshotLineTakesThatMomentsFrame) {
    for (const bool withFolder : {true, false}) {
        SCOPED_TRACE(withFolder);
        hosttest::TempDir dir;
        hosttest::writeFile(
            dir / "touches.txt",
            "0.1 screenshot start\n0.4 screenshot mid-fade\n0.6 screenshot title\n");
        HostOptions options;
        options.touchScriptPath = dir / "touches.txt";
        if (withFolder) options.screenshotsPath = dir / "shots";
        EXPECT_EQ(runScreens(dir, options, 40), withFolder ? 5 : 0);
        const std::string log = hosttest::readFile(dir / "run.log");
        if (!withFolder) {
            EXPECT_NE(log.find("host screenshot start skipped: no --screenshots folder\n"),
                      std::string::npos)
                << log;
            continue;
        }
        const std::string shots = dir / "shots/";
        EXPECT_EQ(filesIn(shots),
                  (std::vector<std::string>{"001-Scene.png", "002-start.png", "003-mid-fade.png",
                                            "004-TitleLayer.png", "005-title.png"}));
        EXPECT_EQ(pixelOf(shots + "002-start.png", 480, 270), (std::vector<int>{255, 0, 0}));
        // Half way through the fade through black: darker than either screen.
        const std::vector<int> fading = pixelOf(shots + "003-mid-fade.png", 480, 270);
        ASSERT_EQ(fading.size(), 3u);
        EXPECT_LT(fading[0] + fading[1] + fading[2], 255);
        EXPECT_EQ(pixelOf(shots + "005-title.png", 480, 270), (std::vector<int>{0, 0, 255}));
        EXPECT_NE(log.find("host screenshot 003-mid-fade.png\n"), std::string::npos) << log;
    }
    Director::resetForTests();
}

// Through the real program: the game's first screen, from the built demo pack.
TEST(HostScreenshotsTest, TheProgramWritesThemAndSaysWhereAndRefusesAFolderItCannotUse) {
    hosttest::TempDir dir;
    const std::vector<std::string> base = {"--writable", dir / "player", "--frames", "5"};
    std::vector<std::string> args = base;
    args.insert(args.end(), {"--screenshots", dir / "shots"});
    const auto run = hosttest::runHost(dir, args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("game-host: 1 screenshots in " + (dir / "shots") + "/\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(filesIn(dir / "shots"), (std::vector<std::string>{"001-SplashScene.png"}));
    // The splash picture in the middle, on the splash screen's white.
    const std::vector<int> middle = pixelOf(dir / "shots/001-SplashScene.png", 480, 270);
    ASSERT_EQ(middle.size(), 3u);
    EXPECT_NE(middle, (std::vector<int>{0, 0, 0}));
    EXPECT_NE(middle, (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(pixelOf(dir / "shots/001-SplashScene.png", 5, 535),
              (std::vector<int>{255, 255, 255}));

    // A font that cannot be read: the pictures are still made, and the host says how.
    args = base;
    args.insert(args.end(), {"--screenshots", dir / "shots2", "--font", dir / "no-font.ttf"});
    const auto fontless = hosttest::runHost(dir, args);
    ASSERT_EQ(fontless.exitCode, 0) << fontless.err;
    EXPECT_NE(fontless.err.find("game-host: note: cannot read the font " + (dir / "no-font.ttf") +
                                ": screenshots draw text with the built-in ASCII font\n"),
              std::string::npos)
        << fontless.err;
    EXPECT_EQ(filesIn(dir / "shots2"), (std::vector<std::string>{"001-SplashScene.png"}));

    hosttest::writeFile(dir / "a-file", "x");
    args = base;
    args.insert(args.end(), {"--screenshots", dir / "a-file"});
    const auto refused = hosttest::runHost(dir, args);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "game-host: cannot write screenshots into " + (dir / "a-file") + "/\n");
    EXPECT_NE(hosttest::runHost(dir, {"--help"}).out.find("--screenshots DIR"), std::string::npos);
}

}  // namespace shots
