#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "data/GlobalVariables.h"
#include "data/UserData.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "play/result/ResultLayer.h"
#include "tests/play/ScreenTestSupport.h"

using namespace murex;

namespace {

// The host answers the post from its own thread while the main thread goes on running
// frames: the answer crosses over through the main-thread queue and only the main thread
// touches the screen (the thread sanitizer watches).
class ResultShareThreadedTest : public screentest::ScreenTest {};

TEST_F(ResultShareThreadedTest, TheHostsAnswerFromItsThreadReachesTheScreenOnTheMainThread) {
    UserData::getInstance()->setJapanese();
    GlobalVariables::getInstance()->setSelectedMusicId(1010);
    GlobalVariables::getInstance()->setSelectedNoteId(1010);
    std::vector<int> paid;
    ResultLayer* layer = ResultLayer::create();
    scene->addChild(layer);
    layer->setVisible(true);
    ResultData r;
    r.musicId = 1010;
    r.noteId = 1010;
    r.clearType = NoteClearType::Clear;
    r.rank = 3;
    r.point = 250;
    layer->setMusicResult(r, [&paid](int coins) { paid.push_back(coins); });
    seconds(1.05);

    tap(690, 395);
    frames(1);
    ASSERT_EQ(posts.size(), 1u);
    // The default Java side's answer: the file exists, so the post succeeds.
    java->runOnJavaThread([] {
        side().callNative(vexelLib::SOCIAL_SHARE_CLASS_NAME,
                          engine::NATIVE_TWITTER_POST_CALLBACK.name,
                          engine::NATIVE_TWITTER_POST_CALLBACK.signature, {true});
    });
    // Fewer frames than the post's time-out, each after a short real wait for the host.
    for (int i = 0; i < 500 && !layer->isShared(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frames(1);
    }
    EXPECT_TRUE(layer->isShared());
    EXPECT_EQ(layer->getTotalPoint(), 10250);
    seconds(1.05);
    tap(100, 470);
    EXPECT_EQ(paid, std::vector<int>{10250});
}

}  // namespace
