/*
 * Checks that work posted to the main thread queue from other threads runs on the main thread when
 * a frame is run, and that work posted during a drain is left for the following frame. The queue
 * is a singleton shared by the tests, so the fixture empties it before and after each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "platform/engine/base/MainThreadQueue.h"
#include "tests/platform/EngineTestSupport.h"

namespace engine::testing {
namespace {

class MainThreadQueueThreaded : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MainThreadQueue::getInstance().clear();
    }
    // Posted functions capture locals of the test by reference, so leftovers must be dropped
    // before a later frame could run them.
    void TearDown() override {
        MainThreadQueue::getInstance().clear();
        EngineTest::TearDown();
    }
};

TEST_F(MainThreadQueueThreaded, WorkFromManyThreadsRunsOnTheMainThreadInPostingOrder) {
    constexpr int THREADS = 4;
    constexpr int POSTS = 200;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(THREADS);  // touched on the main thread only
    bool offMain = false;
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        // The thread number is captured by value because the loop changes t while the workers run.
        workers.emplace_back([&, t] {
            for (int i = 0; i < POSTS; ++i) {
                MainThreadQueue::getInstance().post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) offMain = true;
                    seen[t].push_back(i);
                });
            }
        });
    }
    // Joining first makes the count exact: 4 threads with 200 posts each leave 800 pending.
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(MainThreadQueue::getInstance().pendingCount(), size_t(THREADS * POSTS));

    director()->runFrame();
    EXPECT_FALSE(offMain);
    for (int t = 0; t < THREADS; ++t) {
        // Order is checked per thread, as the interleaving between threads is not fixed. The size
        // is asserted because the loop below indexes up to it.
        ASSERT_EQ(seen[t].size(), size_t(POSTS)) << t;
        for (int i = 0; i < POSTS; ++i) EXPECT_EQ(seen[t][i], i);
    }
    EXPECT_EQ(MainThreadQueue::getInstance().pendingCount(), 0u);
}

TEST_F(MainThreadQueueThreaded, WorkPostedWhileTheQueueDrainsWaitsForTheNextFrame) {
    std::vector<uint64_t> ranOn;
    std::function<void()> again = [&] {
        ranOn.push_back(director()->getTotalFrames());
        // Posts itself again after the first and second run and stops at the third.
        if (ranOn.size() < 3) MainThreadQueue::getInstance().post(again);
    };
    MainThreadQueue::getInstance().post(again);
    const uint64_t start = director()->getTotalFrames();
    director()->runFrame();
    EXPECT_EQ(ranOn.size(), 1u);
    // Two frames would do; the other two show that nothing runs a fourth time.
    director()->runFrames(4);
    ASSERT_EQ(ranOn.size(), 3u);
    EXPECT_EQ(ranOn[1], ranOn[0] + 1);
    EXPECT_EQ(ranOn[2], ranOn[0] + 2);
    EXPECT_GE(ranOn[0], start);
}

}  // namespace
}  // namespace engine::testing
