/*
 * Answers posts from threads other than the main one and checks that the callbacks still run on
 * the main thread, during a frame. The native hands each answer to the MainThreadQueue, and
 * Director::runFrame carries it out. One test uses the desktop host's own thread, the other has
 * four workers call the native while the main thread keeps posting and running frames.
 */
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "library/HostClasses.h"
#include "library/HostNatives.h"
#include "library/SocialUtility.h"
#include "platform/jni/HostActivity.h"
#include "tests/library/BridgeTestSupport.h"

using namespace vexelLib;
using bridgetest::side;
using engine::Director;
using engine::MainThreadQueue;

namespace {

// Nothing here is locked: what the callbacks touch is touched on the main thread only,
// which is what the thread sanitizer checks.
class BridgeThreadedTest : public bridgetest::BridgeFixture {
protected:
    struct Answer {
        bool ok;
        std::thread::id thread;
    };
    void SetUp() override {
        BridgeFixture::SetUp();
        // Must be in the settings before startDefaultJavaSide; without it the host's answers would
        // find no native and be dropped.
        settings.natives.twitterPostCallback =
            &Java_jp_vexel_tessaroll_AppActivity_twitterPostCallback;
    }
    std::function<void(bool)> recorder() {
        // Appends to a plain vector without a lock, which is sound only while every callback runs
        // on the main thread.
        return [this](bool ok) { answers.push_back({ok, std::this_thread::get_id()}); };
    }
    std::vector<Answer> answers;
    // Taken when the fixture is built, on the thread that also runs the test body and its frames.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(BridgeThreadedTest, TheHostsAnswerFromItsThreadRunsOnTheMainThreadInTheNextFrame) {
    startDefaultJavaSide();
    // The host answers true only if the image exists. Its content need not be a real picture.
    bridgetest::writeFile(writable + "tessaroll_screenshot_1.png", "png");
    SocialUtility::postMessage("I played!", writable + "tessaroll_screenshot_1.png", recorder());
    // After this the answer has been queued but not run, which the two checks below rely on.
    java->waitUntilIdle();
    EXPECT_TRUE(answers.empty()) << "the callback ran on the host's thread";
    EXPECT_EQ(MainThreadQueue::getInstance().pendingCount(), 1u);
    Director::getInstance()->runFrame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(answers[0].thread, mainThread);

    // The host reports a post whose image is gone as failed.
    SocialUtility::postMessage("again", writable + "missing.png", recorder());
    java->waitUntilIdle();
    Director::getInstance()->runFrame();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].ok);
    EXPECT_EQ(answers[1].thread, mainThread);
    bridgetest::takeCalls();
}

// Workers answer while the main thread runs frames and replaces the stored callback:
// every answer reaches a callback, on the main thread, and nothing races.
TEST_F(BridgeThreadedTest, AnswersFromWorkersWhileTheMainThreadPostsAndRunsFrames) {
    // No desktop Java side runs in this test, so the native has to be bound by hand before
    // callNative can find it.
    ASSERT_TRUE(side().registerNative(
        SOCIAL_SHARE_CLASS_NAME, engine::NATIVE_TWITTER_POST_CALLBACK.name,
        engine::NATIVE_TWITTER_POST_CALLBACK.signature,
        reinterpret_cast<void*>(&Java_jp_vexel_tessaroll_AppActivity_twitterPostCallback)));
    constexpr int WORKERS = 4;
    constexpr int ANSWERS_EACH = 50;
    SocialUtility::postMessage("first", recorder());
    std::atomic<int> sent{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < WORKERS; ++w) {
        // The worker's number is captured by value, since the loop changes it while the threads
        // run.
        workers.emplace_back([&sent, w] {
            for (int i = 0; i < ANSWERS_EACH; ++i) {
                // Answers alternate, so each worker sends 25 true and 25 false, whether its number
                // is even or odd.
                side().callNative(
                    SOCIAL_SHARE_CLASS_NAME, engine::NATIVE_TWITTER_POST_CALLBACK.name,
                    engine::NATIVE_TWITTER_POST_CALLBACK.signature, {(w + i) % 2 == 0});
                // Counted after the native has returned, so once the total reaches 200 every
                // answer is already in the queue.
                ++sent;
                // Local references are counted per thread, so each worker has to check its own.
                bridgetest::expectBalancedOnThisThread();
            }
        });
    }
    int frames = 0;
    while (sent.load() < WORKERS * ANSWERS_EACH) {
        // Every third frame swaps the stored callback while answers keep coming in.
        if (++frames % 3 == 0) SocialUtility::postMessage("again", recorder());
        Director::getInstance()->runFrame();
    }
    for (std::thread& t : workers) t.join();
    // Picks up answers that were queued after the loop's last frame had emptied the queue.
    Director::getInstance()->runFrame();
    ASSERT_EQ(answers.size(), static_cast<size_t>(WORKERS * ANSWERS_EACH));
    int successes = 0;
    for (const Answer& a : answers) {
        EXPECT_EQ(a.thread, mainThread);
        successes += a.ok ? 1 : 0;
    }
    // Half of the 200 answers were true. With the size check above, this shows that none was lost,
    // doubled or changed.
    EXPECT_EQ(successes, WORKERS * ANSWERS_EACH / 2);
    bridgetest::takeCalls();
}

}  // namespace
