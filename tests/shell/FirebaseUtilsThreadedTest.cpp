/*
 * Sends sign-in, upload and download requests through FirebaseUtils to a host that answers from
 * its own thread, and checks that the answers reach the callbacks on the main thread. A test first
 * changes settings, then calls startDefaultJavaSide(), then makes its request. settle() waits for
 * the host and runs one frame, and that frame delivers the answers to the callbacks made by
 * recorder(), which append to the answers vector. The callbacks sit in static fields of
 * FirebaseUtils, so the fixture clears them before and after a test.
 */
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "library/HostClasses.h"
#include "library/HostNatives.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/jni/HostActivity.h"
#include "shell/FirebaseUtils.h"
#include "tests/library/BridgeTestSupport.h"

using bridgetest::side;
using engine::Director;
using murex::FirebaseUtils;

namespace {

class FirebaseUtilsThreadedTest : public bridgetest::BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        clearCallables();
        settings.natives.onFirebaseAuthComplete =
            &Java_jp_vexel_tessaroll_AppActivity_onFirebaseAuthComplete;
        settings.natives.onUploadFileComplete =
            &Java_jp_vexel_tessaroll_AppActivity_onUploadFileComplete;
        settings.natives.onDownloadFileComplete =
            &Java_jp_vexel_tessaroll_AppActivity_onDownloadFileComplete;
    }
    void TearDown() override {
        clearCallables();
        BridgeFixture::TearDown();
    }
    static void clearCallables() {
        // The lambdas from recorder() capture the fixture, so one left in these static fields
        // would point to a destroyed object when the next test runs.
        FirebaseUtils::onAuthComplete = nullptr;
        FirebaseUtils::onUploadComplete = nullptr;
        FirebaseUtils::onDownloadComplete = nullptr;
    }
    // Lets the host's thread answer, then runs the frame that delivers the answers.
    void settle() {
        // The wait has to come before the frame: a frame run while the host is still working would
        // find nothing to deliver, and the assertions would see too few answers.
        java->waitUntilIdle();
        Director::getInstance()->runFrame();
    }
    struct Answer {
        int code;
        std::string message;
        std::thread::id thread;
        // The number given to recorder(), not something the host sends, so it tells which callback
        // object was called.
        int request;
    };
    std::function<void(int, const std::string&)> recorder(int request) {
        return [this, request](int code, const std::string& message) {
            answers.push_back({code, message, std::this_thread::get_id(), request});
        };
    }
    std::vector<Answer> answers;
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(FirebaseUtilsThreadedTest, SignInAnswersOnTheMainThreadInTheNextFrame) {
    startDefaultJavaSide();
    EXPECT_FALSE(FirebaseUtils::isAuthorized());
    std::vector<std::pair<bool, std::thread::id>> got;
    FirebaseUtils::showAuthUI([&got](bool signedIn) {
        got.push_back({signedIn, std::this_thread::get_id()});
    });
    // Waits without settle() on purpose: the host has finished but no frame has run, so got must
    // still be empty. The single frame below then brings exactly one answer.
    java->waitUntilIdle();
    EXPECT_TRUE(got.empty()) << "the answer ran on the host's thread";
    Director::getInstance()->runFrame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].first);
    EXPECT_EQ(got[0].second, mainThread);
    EXPECT_TRUE(FirebaseUtils::isAuthorized());
}

TEST_F(FirebaseUtilsThreadedTest, UploadAndDownloadGoThroughTheCloudFolder) {
    settings.signedIn = true;
    settings.accountId = "player-42";
    startDefaultJavaSide();
    bridgetest::writeFile(writable + "data.db", "scores");
    FirebaseUtils::uploadFile(writable + "data.db", "data.db", recorder(1));
    settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].code, 0);
    // On success the message is the account id from settings, next to code 0.
    EXPECT_EQ(answers[0].message, "player-42");
    EXPECT_EQ(answers[0].thread, mainThread);
    EXPECT_TRUE(std::filesystem::exists(settings.cloudPath + "/data.db"));

    // Downloads under another name, so the content check reads what came back from the cloud
    // folder and not the file that was uploaded.
    FirebaseUtils::downloadFile(writable + "data.db.tmp", "data.db", recorder(2));
    settle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].code, 0);
    EXPECT_EQ(answers[1].request, 2);
    EXPECT_EQ(bridgetest::readLines(writable + "data.db.tmp"), std::vector<std::string>{"scores"});
    const auto calls = bridgetest::takeCalls();
    ASSERT_FALSE(calls.empty());
}

TEST_F(FirebaseUtilsThreadedTest, AFailureCarriesTheHostsCodeAndText) {
    settings.signedIn = false;
    startDefaultJavaSide();
    FirebaseUtils::downloadFile(writable + "data.db.tmp", "data.db", recorder(1));
    settle();
    ASSERT_EQ(answers.size(), 1u);
    // The exact code and text are left open; what counts is a non-zero code, some text and no file
    // at the destination.
    EXPECT_NE(answers[0].code, 0);
    EXPECT_FALSE(answers[0].message.empty());
    EXPECT_FALSE(std::filesystem::exists(writable + "data.db.tmp"));
}

TEST_F(FirebaseUtilsThreadedTest, TwoUploadsInARowBothAnswerTheSecondRequest) {
    settings.signedIn = true;
    startDefaultJavaSide();
    bridgetest::writeFile(writable + "data.db", "x");
    FirebaseUtils::uploadFile(writable + "data.db", "data.db", recorder(1));
    FirebaseUtils::uploadFile(writable + "data.db", "data.db", recorder(2));
    // Both uploads are requested before this one frame. There is a single onUploadComplete field,
    // so the second request replaces the first callback and both answers go to recorder(2).
    settle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].request, 2);
    EXPECT_EQ(answers[1].request, 2);
}

// Answers with no request since the start do nothing, and still give the message back.
TEST_F(FirebaseUtilsThreadedTest, AnAnswerWithoutARequestDoesNothingAndReleasesTheMessage) {
    // This test does not start the default Java side, so it registers the two native functions
    // itself.
    const char* cls = vexelLib::SOCIAL_SHARE_CLASS_NAME;
    ASSERT_TRUE(side().registerNative(
        cls, engine::NATIVE_ON_UPLOAD_FILE_COMPLETE.name,
        engine::NATIVE_ON_UPLOAD_FILE_COMPLETE.signature,
        reinterpret_cast<void*>(&Java_jp_vexel_tessaroll_AppActivity_onUploadFileComplete)));
    ASSERT_TRUE(side().registerNative(
        cls, engine::NATIVE_ON_FIREBASE_AUTH_COMPLETE.name,
        engine::NATIVE_ON_FIREBASE_AUTH_COMPLETE.signature,
        reinterpret_cast<void*>(&Java_jp_vexel_tessaroll_AppActivity_onFirebaseAuthComplete)));
    std::thread host([cls] {
        side().callNative(cls, engine::NATIVE_ON_UPLOAD_FILE_COMPLETE.name,
                          engine::NATIVE_ON_UPLOAD_FILE_COMPLETE.signature,
                          {7, std::string("nobody asked")});
        side().callNative(cls, engine::NATIVE_ON_FIREBASE_AUTH_COMPLETE.name,
                          engine::NATIVE_ON_FIREBASE_AUTH_COMPLETE.signature, {true});
    });
    // Joined before the frame, so both calls have returned by the time the queue is run and then
    // counted.
    host.join();
    Director::getInstance()->runFrame();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(engine::MainThreadQueue::getInstance().pendingCount(), 0u);
}

}  // namespace
