#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerTouchOneByOne.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/host/DesktopHost.h"
#include "platform/jni/HostActivity.h"
#include "platform/jni/JavaSide.h"
#include "tests/platform/HostTestUtil.h"
#include "tests/platform/JniTestUtil.h"

using engine::Director;
using engine::HostOptions;

namespace {

// The game's side of the sign-in answer: hand it to the main thread, as the game does.
struct Answers {
    static inline std::vector<unsigned long long> deliveredAtFrame;
    static inline std::thread::id nativeThread;
    static void JNICALL onFirebaseAuthComplete(JNIEnv*, jclass, jboolean) {
        nativeThread = std::this_thread::get_id();
        engine::MainThreadQueue::getInstance().post(
            [] { deliveredAtFrame.push_back(Director::getInstance()->getTotalFrames()); });
    }
};

TEST(HostJavaThreadedTest, AnswersFromTheJavaThreadArriveInTheNextFrameEveryTime) {
    Director::resetForTests();
    engine::FileUtils::getInstance()->resetForTest();
    engine::JavaSide::getInstance().reset();
    Answers::deliveredAtFrame.clear();
    hosttest::TempDir dir;
    // A touch handler asks for the sign-in screen: the call comes in step 1 of a frame,
    // before the queue is drained in step 2 of the same frame, so only the host's hold on
    // the Java thread keeps the answer out of that drain.
    std::string script;
    for (int i = 1; i <= 20; ++i)
        script += std::to_string(i * 0.05) + " began " + std::to_string(i) + " 10 10\n" +
                  std::to_string(i * 0.05) + " ended " + std::to_string(i) + " 10 10\n";
    hosttest::writeFile(dir / "touches.txt", script);

    HostOptions options;
    options.writablePath = dir / "player";
    options.resourcePaths = {dir.path().string()};
    options.touchScriptPath = dir / "touches.txt";
    options.logPath = dir / "run.log";
    options.length = HostOptions::Length::FRAMES;
    options.frames = 70;
    engine::HostHooks hooks;
    hooks.natives.onFirebaseAuthComplete = &Answers::onFirebaseAuthComplete;
    engine::DesktopHost host(options, hooks);
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;

    std::vector<unsigned long long> askedAtFrame;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        askedAtFrame.push_back(Director::getInstance()->getTotalFrames());
        jnitest::callVoid(engine::HOST_ACTIVITY_CLASS_PATH, "showAuthUI");
        // Give the Java thread every chance to answer within this frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    while (host.runSlot()) {
    }
    host.shutdown();

    ASSERT_EQ(askedAtFrame.size(), 20u);
    ASSERT_EQ(Answers::deliveredAtFrame.size(), 20u);
    for (size_t i = 0; i < askedAtFrame.size(); ++i)
        EXPECT_EQ(Answers::deliveredAtFrame[i], askedAtFrame[i] + 1) << i;
    EXPECT_NE(Answers::nativeThread, std::thread::id());
    EXPECT_NE(Answers::nativeThread, std::this_thread::get_id());

    const std::string log = hosttest::readFile(dir / "run.log");
    const size_t call = log.find("jni call jp/vexel/tessaroll/AppActivity.showAuthUI()V");
    const size_t answer = log.find(
        "jni [java thread] native jp/vexel/tessaroll/AppActivity.onFirebaseAuthComplete(Z)V "
        "(true)");
    ASSERT_NE(call, std::string::npos) << log;
    ASSERT_NE(answer, std::string::npos) << log;
    EXPECT_LT(call, answer);
    EXPECT_EQ(log.find("jni fault"), std::string::npos) << log;
}

}  // namespace
