/*
 * Drives an Application through launch, background and foreground as a host would, and checks the
 * order in which its overrides and the matching custom events are seen. RecordingApp and the event
 * listeners write to the same log, so one comparison covers both.
 */
#include <gtest/gtest.h>

#include "platform/engine/base/Application.h"
#include "platform/engine/events/EventCustom.h"
#include "platform/engine/events/EventDispatcher.h"
#include "tests/platform/EngineTestSupport.h"

namespace engine::testing {
namespace {

class RecordingApp : public Application {
public:
    explicit RecordingApp(Log* log, bool launches = true) : _log(log), _launches(launches) {}
    void initGLContextAttrs() override { _log->push_back("attrs"); }
    bool applicationDidFinishLaunching() override {
        _log->push_back("launched");
        return _launches;
    }
    void applicationDidEnterBackground() override {
        _log->push_back("background");
        // The test reads isAnimating() after each host call, so the override itself has to stop
        // and restart the director.
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        _log->push_back("foreground");
        Director::getInstance()->startAnimation();
    }

private:
    // Belongs to the fixture and must outlive the app.
    Log* _log;
    bool _launches;
};

using ApplicationTest = EngineTest;

TEST_F(ApplicationTest, HostCallsReachTheOverridesThenTheEvents) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        // The block destroys this app before the second is built, since getInstance() must be null
        // in between.
        RecordingApp app(&log);
        EXPECT_EQ(Application::getInstance(), &app);
        EventDispatcher* dispatcher = director()->getEventDispatcher();
        for (const char* name :
             {engine::EVENT_COME_TO_BACKGROUND, engine::EVENT_COME_TO_FOREGROUND}) {
            std::string text = name;
            dispatcher->addCustomEventListener(name,
                                               [this, text](EventCustom*) { log.push_back(text); });
        }
        EXPECT_EQ(app.run(), 0);
        app.didEnterBackground();
        EXPECT_FALSE(director()->isAnimating());
        app.willEnterForeground();
        EXPECT_TRUE(director()->isAnimating());
        EXPECT_EQ(log, (Log{"attrs", "launched", "background", "event_come_to_background",
                            "foreground", "event_come_to_foreground"}));
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
    RecordingApp failing(&log, false);
    // A launch that returns false makes run() give 1 instead of 0.
    EXPECT_EQ(failing.run(), 1);
}

}  // namespace
}  // namespace engine::testing
