/*
 * Plays the host's part in a post: a registered postToTwitter records what is sent, and
 * completePost answers through the game's native. An answer does not run the callback at once but
 * waits for the next Director::runFrame. There is a single stored callback,
 * SocialUtility::callback; a new post replaces it, and an answer leaves it in place.
 */
#include <string>
#include <vector>

#include "library/HostClasses.h"
#include "library/HostNatives.h"
#include "library/SocialUtility.h"
#include "platform/jni/JniHelper.h"
#include "tests/library/BridgeTestSupport.h"

using namespace vexelLib;
using bridgetest::side;
using engine::Director;

namespace {

// The host's answer to a post, as the Java side gives it: through the native.
void completePost(bool result) {
    Java_jp_vexel_tessaroll_AppActivity_twitterPostCallback(engine::JniHelper::getEnv(), nullptr,
                                                            result ? JNI_TRUE : JNI_FALSE);
}

class BridgeSocialTest : public bridgetest::BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        ASSERT_TRUE(side().registerMethod(
            SOCIAL_SHARE_CLASS_NAME, "postToTwitter", "(Ljava/lang/String;Ljava/lang/String;)V",
            [this](const engine::JavaArgs& a) {
                // Joins text and image path with a bar, so a post without an image reads "two|".
                posts.push_back(engine::javaString(a[0]) + "|" + engine::javaString(a[1]));
                return engine::JavaValue{};
            }));
    }
    std::vector<std::string> posts;
};

TEST_F(BridgeSocialTest, TheCompletionRunsTheCallbackInTheNextFrameAndKeepsIt) {
    std::vector<bool> results;
    SocialUtility::postMessage("text", "/w/shot.png", [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(posts, std::vector<std::string>{"text|/w/shot.png"});
    completePost(true);
    EXPECT_TRUE(results.empty()) << "the callback ran inside the native";
    Director::getInstance()->runFrame();
    EXPECT_EQ(results, std::vector<bool>{true});
    // No new post was made, so this second answer reaches the same callback again.
    completePost(false);
    Director::getInstance()->runFrame();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(static_cast<bool>(SocialUtility::callback));
}

TEST_F(BridgeSocialTest, TwoPostsBeforeAnyCompletionOnlyTheSecondCallbackAnswers) {
    int first = 0;
    std::vector<bool> second;
    SocialUtility::postMessage("one", "/w/1.png", [&](bool) { ++first; });
    SocialUtility::postMessage("two", [&](bool ok) { second.push_back(ok); });
    EXPECT_EQ(posts, (std::vector<std::string>{"one|/w/1.png", "two|"}));
    // Answers carry no mark of the post they belong to. Both reach the second callback, even the
    // one meant for the first post.
    completePost(true);
    completePost(false);
    Director::getInstance()->runFrame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, (std::vector<bool>{true, false}));
}

// The base fixture clears the stored callback, so the native finds none to run and must cope with
// that.
TEST_F(BridgeSocialTest, ACompletionWithNoPostDoesNothing) {
    completePost(true);
    Director::getInstance()->runFrame();
    EXPECT_FALSE(static_cast<bool>(SocialUtility::callback));
}

// Answers queued in one frame go to the callback stored when each one runs.
TEST_F(BridgeSocialTest, ACallbackThatPostsAgainReplacesItselfSafely) {
    std::vector<std::string> got;
    SocialUtility::postMessage("one", [&](bool) {
        got.push_back("first");
        // Replaces the stored callback while the first one is still running.
        SocialUtility::postMessage("two", [&](bool) { got.push_back("second"); });
    });
    // Both answers are queued before the frame. The first runs "first", which posts again; the
    // second then finds the new callback and gives "second", all in one runFrame.
    completePost(true);
    completePost(true);
    Director::getInstance()->runFrame();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(posts, (std::vector<std::string>{"one|", "two|"}));
}

}  // namespace
