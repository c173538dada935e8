/*
 * Follows a host through launch, background, foreground and quit, and checks the exact order of
 * the calls it makes. RecordingApp and the custom event listeners append to one static list, which
 * the tests compare after shutdown, when the application's destructor has added its entry too. Two
 * clocks matter here: host time advances with every slot, while virtual time advances only with
 * frames that run, so a stopped animation makes them drift apart. The fixture clears the list
 * before each test because it outlives them all.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/base/Application.h"
#include "platform/engine/base/ApplicationStartup.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/host/DesktopHost.h"
#include "tests/platform/HostTestUtil.h"

using engine::Director;
using engine::HostOptions;

namespace {

// A function-local static, so the list exists from its first use and can still take the entry that
// the application's destructor writes.
std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

// Records what the host and the engine call, as the game's application object would
// see it; going to the background stops the animation as the game's does.
class RecordingApp : public engine::Application {
public:
    explicit RecordingApp(bool launches = true) : _launches(launches) {}
    // Shows in the list when the host lets go of the application, which must come after all its
    // other calls.
    ~RecordingApp() override { calls().push_back("destroyed"); }

    bool applicationDidFinishLaunching() override {
        calls().push_back("launch");
        // Leaves before any listener is added or scene is run, so a refused launch records nothing
        // but "launch" and the later "destroyed".
        if (!_launches) return false;
        auto* dispatcher = Director::getInstance()->getEventDispatcher();
        for (const char* name :
             {engine::EVENT_COME_TO_BACKGROUND, engine::EVENT_COME_TO_FOREGROUND}) {
            // The lambda copies the pointer in name, because the loop variable is gone by the time
            // an event fires.
            dispatcher->addCustomEventListener(
                name, [name](engine::EventCustom*) { calls().push_back(name); });
        }
        Director::getInstance()->runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {
        calls().push_back("background at frame " +
                          std::to_string(Director::getInstance()->getTotalFrames()));
        // Stopping the animation is what halts the frames; without it the slots spent in the
        // background would go on counting as frames.
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls().push_back("foreground at frame " +
                          std::to_string(Director::getInstance()->getTotalFrames()));
        Director::getInstance()->startAnimation();
    }

private:
    bool _launches;
};

class HostLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetForTests();
        engine::FileUtils::getInstance()->resetForTest();
        calls().clear();
        options.writablePath = dir / "player";
        options.resourcePaths = {dir.path().string()};
        options.logPath = dir / "run.log";
    }
    static engine::HostHooks appHooks(bool launches = true) {
        engine::HostHooks hooks;
        // ASSERT_NE returns from the lambda on failure, which is allowed only because the lambda
        // returns void. The flag is captured by value since the hooks outlive this call.
        hooks.startup = [launches](JNIEnv* env) {
            ASSERT_NE(env, nullptr);
            engine::keepApplication(new RecordingApp(launches));
        };
        return hooks;
    }
    hosttest::TempDir dir;
    HostOptions options;
};

TEST_F(HostLifecycleTest, BackgroundAndForegroundReachTheApplication) {
    options.length = HostOptions::Length::FRAMES;
    options.frames = 90;
    // These times are host time. The second BACKGROUND comes while the first still holds and must
    // change nothing but the log.
    options.lifecycle = {{0.5, HostOptions::Lifecycle::BACKGROUND},
                         {0.6, HostOptions::Lifecycle::BACKGROUND},
                         {1.0, HostOptions::Lifecycle::FOREGROUND}};
    engine::DesktopHost host(options, appHooks());
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    while (host.runSlot()) {
    }
    // Frames 1..29 ran; slots 30..59 passed in the background with the clock standing
    // still; the foreground came before slot 60.
    EXPECT_EQ(host.framesRun(), 60u);
    // 29 frames before the pause and 31 after it (slots 60 to 90) make 60 frames, or 60 / 60 = 1.0
    // s of virtual time. Host time counts all 90 slots: 90 / 60 = 1.5 s.
    EXPECT_NEAR(host.virtualSeconds(), 1.0, 1e-9);
    EXPECT_NEAR(host.hostSeconds(), 1.5, 1e-9);
    EXPECT_FALSE(host.isInBackground());
    host.shutdown();
    // The application's own method is called before the custom event each time. Both entries name
    // frame 29, as no frame ran in between.
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "launch", "background at frame 29", "event_come_to_background",
                           "foreground at frame 29", "event_come_to_foreground", "destroyed"}));
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    const std::string log = hosttest::readFile(dir / "run.log");
    // The log is stamped in virtual time, which stood at 29 / 60 = 0.483 s when the request for
    // 0.6 s of host time came.
    EXPECT_NE(log.find("0.483 host background ignored: already in the background\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("1.000 host end: 60 frames, 1.000 s of virtual time\n"), std::string::npos)
        << log;
}

TEST_F(HostLifecycleTest, WithoutAnApplicationOnlyTheCustomEventsGo) {
    options.length = HostOptions::Length::FRAMES;
    options.frames = 3;
    // Slots are 1/60 s apart, so 0.02 s falls between the first (0.017) and the second (0.033),
    // and both events fit into three slots.
    options.lifecycle = {{0.0, HostOptions::Lifecycle::BACKGROUND},
                         {0.02, HostOptions::Lifecycle::FOREGROUND}};
    engine::DesktopHost host(options, engine::HostHooks{});
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    // Listeners added after start() still hear the event set for 0.0, so it is sent from the slots
    // and not from start().
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    for (const char* name : {engine::EVENT_COME_TO_BACKGROUND, engine::EVENT_COME_TO_FOREGROUND})
        dispatcher->addCustomEventListener(
            name, [name](engine::EventCustom*) { calls().push_back(name); });
    while (host.runSlot()) {
    }
    // No application is there to stop the animation, so the background slots run their frames as
    // well.
    EXPECT_EQ(host.framesRun(), 3u);
    host.shutdown();
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"event_come_to_background", "event_come_to_foreground"}));
}

TEST_F(HostLifecycleTest, AFailedLaunchEndsWithExitCodeOneAndCleansUp) {
    engine::DesktopHost host(options, appHooks(false));
    std::ostringstream out, err;
    // run() does the start and the cleanup itself: after it returns, the application is destroyed
    // and the Java side is gone without a call to shutdown().
    EXPECT_EQ(host.run(out, err), HostOptions::EXIT_FAILED);
    EXPECT_EQ(err.str(), "game-host: the application reported that launching failed\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(calls(), (std::vector<std::string>{"launch", "destroyed"}));
    EXPECT_EQ(host.javaSide(), nullptr);
}

TEST_F(HostLifecycleTest, TheQuitEventEndsARunUntilQuit) {
    options.length = HostOptions::Length::UNTIL_QUIT;
    engine::DesktopHost host(options, engine::HostHooks{});
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(host.runSlot());
    // Sent between slots, so the next runSlot() returns false without running a sixth frame.
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        engine::DesktopHost::EVENT_QUIT);
    EXPECT_FALSE(host.runSlot());
    EXPECT_EQ(host.framesRun(), 5u);
}

}  // namespace
