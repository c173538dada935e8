/*
 * Runs the bridge classes against the desktop host's Java side and checks what comes back and what
 * it leaves behind. The Java side is started with the settings as they stand at that moment, so a
 * test changes the settings first and then calls startDefaultJavaSide. Effects are then read from
 * the JNI call log, from the Java side's own event list, from files under the writable directory
 * or from the audio kit's state. Reading the call log empties it, so a test takes it once, after
 * its last bridge call.
 */
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "library/AdmobManager.h"
#include "library/EncryptionUtility.h"
#include "library/HostClasses.h"
#include "library/HostNatives.h"
#include "library/Logger.h"
#include "library/SocialUtility.h"
#include "library/SystemUtility.h"
#include "platform/audio/AudioKitControl.h"
#include "platform/audio/Ck.h"
#include "platform/jni/HostActivity.h"
#include "tests/library/BridgeTestSupport.h"

namespace fs = std::filesystem;
using namespace vexelLib;
using bridgetest::takeCalls;

namespace {

class BridgeDefaultJavaSideTest : public bridgetest::BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        // These differ from the bridges' own defaults, "1.0.0" and 0, so a matching value proves
        // that the host answered.
        settings.versionName = "2.3.4";
        settings.versionCode = 234;
        // The lambda holds this fixture. BridgeFixture::TearDown destroys the Java side before the
        // fixture's members go, so the pointer stays valid as long as the hook can be called.
        settings.setMultiTouchEnable = [this](bool on) { multiTouch.push_back(on); };
    }
    std::vector<bool> multiTouch;
};

// The bridges and the host keep separate constants for the same Java classes. If two of them
// drifted apart, the lookup would find no class and the bridge would quietly return its default.
TEST_F(BridgeDefaultJavaSideTest, TheClassPathsAreTheHostsOwn) {
    EXPECT_STREQ(SOCIAL_SHARE_CLASS_NAME, engine::HOST_ACTIVITY_CLASS_PATH);
    EXPECT_STREQ(SYSTEM_UTILITY_CLASS_NAME, engine::SYSTEM_UTILITY_CLASS_PATH);
    EXPECT_STREQ(ENCRYPTION_UTILITY_CLASS_NAME, engine::ENCRYPTION_UTILITY_CLASS_PATH);
    EXPECT_STREQ(LOGGER_CLASS_NAME, engine::LOGGER_CLASS_PATH);
}

TEST_F(BridgeDefaultJavaSideTest, VersionAndDigestsComeFromTheHost) {
    startDefaultJavaSide();
    // Exactly five bytes with no line end, since the digest below depends on every byte.
    bridgetest::writeFile(writable + "Downloads/song.ogg", "hello");
    EXPECT_EQ(SystemUtility::getVersionName(), "2.3.4");
    EXPECT_EQ(SystemUtility::getVersionCode(), 234);
    EXPECT_EQ(SystemUtility::getMD5(writable + "Downloads/song.ogg"),
              "5d41402abc4b2a76b9719d911017c592");
    // A missing file gives the same "" as a failed lookup would. The log entry ending in -> "" is
    // what shows that the host was really asked.
    EXPECT_EQ(SystemUtility::getMD5(writable + "Downloads/none.ogg"), "");
    // The argument never reaches Java: the logged signature has no parameter, so the digest does
    // not depend on the text given here.
    EXPECT_EQ(EncryptionUtility::getMD5("ignored"), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_TRUE(SystemUtility::hasExternalStoragePermission());
    EXPECT_EQ(takeCalls(),
              (std::vector<std::string>{
                  "call jp/vexel/system/SystemUtility.getVersionName()Ljava/lang/String; () -> "
                  "\"2.3.4\"",
                  "call jp/vexel/system/SystemUtility.getVersionCode()I () -> 234",
                  "call jp/vexel/system/SystemUtility.getMD5(Ljava/lang/String;)Ljava/lang/"
                  "String; (\"" +
                      writable + "Downloads/song.ogg\") -> \"5d41402abc4b2a76b9719d911017c592\"",
                  "call jp/vexel/system/SystemUtility.getMD5(Ljava/lang/String;)Ljava/lang/"
                  "String; (\"" +
                      writable + "Downloads/none.ogg\") -> \"\"",
                  "call jp/vexel/encryption/EncryptionUtility.getMD5()Ljava/lang/String; () -> "
                  "\"d41d8cd98f00b204e9800998ecf8427e\"",
                  "call jp/vexel/system/SystemUtility.hasExternalStoragePermission()Z () -> true",
              }));
}

TEST_F(BridgeDefaultJavaSideTest, RemoveDirectoryDeletesTheTreeInsideTheWritableDirectory) {
    startDefaultJavaSide();
    bridgetest::writeFile(writable + "Downloads/a/b.ogg", "x");
    bridgetest::writeFile(writable + "tessaroll.manifest", "{}");
    // This file lies beside the writable directory and must outlive the calls below.
    bridgetest::writeFile(temp.str() + "outside/keep.txt", "x");
    SystemUtility::removeDirectory(writable + "Downloads");
    // A plain file is removed as well, not just a folder.
    SystemUtility::removeDirectory(writable + "tessaroll.manifest");
    // The path starts with the writable directory's text but climbs out of it through "..", so
    // comparing prefixes alone would let it through.
    SystemUtility::removeDirectory(writable + "../outside");
    EXPECT_FALSE(fs::exists(writable + "Downloads"));
    EXPECT_FALSE(fs::exists(writable + "tessaroll.manifest"));
    EXPECT_TRUE(fs::exists(temp.str() + "outside/keep.txt"));
}

TEST_F(BridgeDefaultJavaSideTest, ViewStoreReviewAndCrashLog) {
    startDefaultJavaSide();
    SystemUtility::setMultiTouchEnable(true);
    SystemUtility::setMultiTouchEnable(false);
    SystemUtility::openStorePage();
    SystemUtility::requestReview();
    SystemUtility::log("MusicSelectScene::onEnter");
    // The crash log holds one entry per line, so the line break is stored as a backslash and an n.
    // Written raw, it would make readLines return three lines instead of two.
    SystemUtility::log("two\nlines");
    Logger::log("debug line");
    EXPECT_EQ(multiTouch, (std::vector<bool>{true, false}));
    // Two of the calls leave no event: the multi-touch switch goes to the hook in the settings,
    // and SystemUtility::log goes to the crash log file.
    EXPECT_EQ(java->events(),
              (std::vector<std::string>{"store page", "review requested", "log debug line"}));
    EXPECT_EQ(bridgetest::readLines(writable + engine::DefaultJavaSide::CRASH_LOG_FILE),
              (std::vector<std::string>{"MusicSelectScene::onEnter", "two\\nlines"}));
}

TEST_F(BridgeDefaultJavaSideTest, QuestionnaireFormOpensTheAddressNotTheHost) {
    startDefaultJavaSide();
    SystemUtility::openQuestionnaireForm();
    EXPECT_EQ(engine::UrlOpener::getInstance()->getOpenedUrls(),
              std::vector<std::string>{SystemUtility::QUESTIONNAIRE_FORM_URL});
    // Even a failed lookup would leave a "missing" entry, so an empty log shows that no Java call
    // was tried.
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(BridgeDefaultJavaSideTest, InterstitialsAndConsent) {
    startDefaultJavaSide();
    AdmobManager* admob = AdmobManager::getInstance();
    EXPECT_EQ(AdmobManager::instance, admob);
    EXPECT_EQ(AdmobManager::getInstance(), admob);
    EXPECT_FALSE(admob->isAvailableInterstitial());
    // Initialising already loads the first interstitial, which is why the event list starts with a
    // load before any loadInterstitial call.
    admob->initialize();
    EXPECT_TRUE(admob->isAvailableInterstitial());
    // Showing uses the ad up; another load is needed before one is available again.
    admob->showInterstitial();
    EXPECT_FALSE(admob->isAvailableInterstitial());
    admob->loadInterstitial();
    EXPECT_TRUE(admob->isAvailableInterstitial());
    admob->requestConsentForm();
    admob->resetConsentStatus();
    EXPECT_EQ(java->events(),
              (std::vector<std::string>{"interstitial loaded", "interstitial shown and closed",
                                        "interstitial loaded", "consent form", "consent reset"}));
}

TEST_F(BridgeDefaultJavaSideTest, TwitterInstalledAsTheHostSays) {
    for (bool installed : {true, false}) {
        settings.twitterInstalled = installed;
        startDefaultJavaSide();
        EXPECT_EQ(SocialUtility::isInstalledTwitter(), installed);
        // The old side has to go before the next start. The assignment in startDefaultJavaSide
        // would otherwise create the new side first and destroy the old one after it.
        java.reset();
    }
}

TEST_F(BridgeDefaultJavaSideTest, APostSendsTheTextAndTheImagePath) {
    startDefaultJavaSide();
    SocialUtility::postMessage("I played!", writable + "shot.png", [](bool) {});
    SocialUtility::postMessage("no image", [](bool) {});
    // The answers are made on the Java side's own thread. Taking the log without waiting could
    // miss one or both of them.
    java->waitUntilIdle();
    // The two threads' entries interleave in the log; each thread's are in order.
    std::vector<std::string> mainThread, javaThread;
    for (const engine::JniCall& call : bridgetest::side().takeCallLog())
        (call.thread == java->javaThreadId() ? javaThread : mainThread).push_back(call.describe());
    // The overload without an image calls the same Java method with "" as the path.
    EXPECT_EQ(mainThread, (std::vector<std::string>{
                              "call jp/vexel/tessaroll/AppActivity.postToTwitter(Ljava/lang/"
                              "String;Ljava/lang/String;)V (\"I played!\", \"" +
                                  writable + "shot.png\")",
                              "call jp/vexel/tessaroll/AppActivity.postToTwitter(Ljava/lang/"
                              "String;Ljava/lang/String;)V (\"no image\", \"\")",
                          }));
    // Nothing binds the game's native here: the answers are dropped.
    EXPECT_EQ(javaThread, std::vector<std::string>(
                              2, "missing jp/vexel/tessaroll/AppActivity.twitterPostCallback(Z)V"));
}

TEST_F(BridgeDefaultJavaSideTest, InitCricketStartsTheKitWithTheLargerBuffers) {
    // Must be set before the start, which is when the settings are handed over.
    settings.natives.initCricket = &Java_jp_vexel_tessaroll_AppActivity_initCricket;
    startDefaultJavaSide();
    // The kit may still be running from earlier code in the process. Stopping it first proves that
    // initCricket is what starts it.
    CkShutdown();
    ASSERT_FALSE(engine::AudioKitControl::isInitialised());
    EXPECT_TRUE(java->initCricket());
    EXPECT_TRUE(engine::AudioKitControl::isInitialised());
    const CkConfig config = engine::AudioKitControl::config();
    EXPECT_EQ(config.streamBufferMs, 2000);
    EXPECT_EQ(config.maxAudioTasks, 2000);
    EXPECT_NE(config.activity, nullptr);
    EXPECT_NE(config.jniEnv, nullptr);
    // Leaves the kit stopped for whichever test runs next.
    CkShutdown();
}

}  // namespace
