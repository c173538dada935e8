/*
 * Calls the default Java-side handlers by class path and method name, then checks what they
 * return, which files they touch and which events they record. The fixture prepares a writable
 * folder, a folder outside it and the settings, but leaves registration to start(), so that a test
 * can change settings first. Handlers are registered in the JavaSide singleton, which is therefore
 * reset before and after each fixture test. The last test calls the path check directly and needs
 * no registration.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/jni/DefaultJavaSide.h"
#include "platform/jni/JavaSide.h"
#include "tests/platform/JniTestUtil.h"

namespace fs = std::filesystem;
using engine::DefaultJavaSide;
using engine::HOST_ACTIVITY_CLASS_PATH;
using engine::JavaSide;
using engine::SYSTEM_UTILITY_CLASS_PATH;

namespace {

class JniDefaultJavaSideTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The singleton outlives a single test, so handlers left by an earlier one would otherwise
        // still answer here.
        JavaSide::getInstance().reset();
        writable = temp.path() / "writable";
        outside = temp.path() / "outside";
        fs::create_directories(writable);
        fs::create_directories(outside);
        settings.writablePath = writable.string() + "/";
        settings.cloudPath = (temp.path() / "cloud").string();
        settings.versionName = "2.1.0";
        settings.versionCode = 21;
        // Writes into this fixture, so the handlers must not outlive it; TearDown destroys them
        // first.
        settings.setMultiTouchEnable = [this](bool on) { multiTouch.push_back(on); };
    }
    void TearDown() override {
        // The order matters: destroying the handlers first lets the two checks cover their
        // destructor as well, and the final reset has to wait until the checks have read the
        // singleton's state.
        java.reset();
        EXPECT_EQ(JavaSide::getInstance().liveLocalRefs(), 0);
        EXPECT_TRUE(JavaSide::getInstance().faults().empty());
        JavaSide::getInstance().reset();
    }
    // Call it after the last change to settings and before the first call to a handler.
    void start() { java = engine::registerDefaultJavaSide(settings); }

    jnitest::TempDir temp;
    fs::path writable;
    fs::path outside;
    engine::HostSettings settings;
    std::vector<bool> multiTouch;
    // Declared last, so it would be destroyed before the settings and the vector its callback
    // writes to, even if TearDown had not released it.
    std::unique_ptr<DefaultJavaSide> java;
};

TEST_F(JniDefaultJavaSideTest, Md5IsTheLowerCaseHexDigestOfTheFile) {
    start();
    jnitest::writeFile(writable / "abc.txt", "abc");
    jnitest::writeFile(writable / "empty.txt", "");
    std::string big(200000, 'x');
    jnitest::writeFile(writable / "big.bin", big);
    struct Case {
        fs::path path;
        const char* md5;
    } cases[] = {
        {writable / "abc.txt", "900150983cd24fb0d6963f7d28e17f72"},
        {writable / "empty.txt", "d41d8cd98f00b204e9800998ecf8427e"},
        // Larger than one read buffer.
        {writable / "big.bin", "4b98146705d4b0b98b758a78ff6fb73f"},
        {writable / "missing.txt", ""},
        {writable, ""},  // a folder
        {"", ""},
    };
    // "?" is the fallback, returned when no handler answers, so an empty result is known to come
    // from the handler. An empty file has a digest, while a missing file, a folder and an empty
    // path give "".
    for (const auto& c : cases)
        EXPECT_EQ(jnitest::callString(SYSTEM_UTILITY_CLASS_PATH, "getMD5", c.path.string(), "?"),
                  c.md5)
            << c.path;
}

TEST_F(JniDefaultJavaSideTest, VersionAndFixedAnswersComeFromTheSettings) {
    // The handler should now say false while the call below passes true as its fallback, so a
    // missing handler cannot pass for a right answer.
    settings.twitterInstalled = false;
    start();
    EXPECT_EQ(jnitest::callString(SYSTEM_UTILITY_CLASS_PATH, "getVersionName", "1.0.0"), "2.1.0");
    EXPECT_EQ(jnitest::callInt(SYSTEM_UTILITY_CLASS_PATH, "getVersionCode", 0), 21);
    EXPECT_FALSE(jnitest::callBool(HOST_ACTIVITY_CLASS_PATH, "isInstalledTwitter", true));
    // This getMD5 belongs to another class and takes no path; its fixed answer equals the digest
    // expected for empty.txt above.
    EXPECT_EQ(jnitest::callString(engine::ENCRYPTION_UTILITY_CLASS_PATH, "getMD5", "?"),
              "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(JniDefaultJavaSideTest, RemoveDirectoryDeletesOnlyInsideTheWritableDirectory) {
    start();
    jnitest::writeFile(writable / "Downloads" / "song" / "a.ogg", "a");
    jnitest::writeFile(writable / "tessaroll.manifest", "{}");
    jnitest::writeFile(writable / "keep.db", "db");
    jnitest::writeFile(outside / "victim.txt", "precious");
    // A path through this link starts with the writable directory's text but ends up outside, so
    // comparing text alone would let victim.txt be deleted.
    fs::create_directory_symlink(outside, writable / "link");
    // Has to exist so that "sub/../../outside" is a path that really leads out of the folder on
    // disk.
    fs::create_directories(writable / "sub");

    const std::string w = writable.string();
    struct Case {
        std::string path;
        bool refused;
    } cases[] = {
        {w + "/Downloads", false},
        {w + "/tessaroll.manifest", false},
        {w + "/missing", false},  // nothing there: nothing to do
        {w + "/sub/../../outside", true},
        {w + "/sub/../../outside/victim.txt", true},
        {w + "/link/victim.txt", true},  // through a link to a folder outside
        {w + "/link/", true},            // the link's target
        {w, true},                       // the writable directory itself
        {w + "/sub/..", true},
        {outside.string(), true},
        {"relative/path", true},
        {"", true},
    };
    for (const auto& c : cases) {
        // removeDirectory returns nothing, so a refusal shows only as a new event. Comparing the
        // size with the one before the call keeps an older refusal at the end of the list from
        // being counted again.
        const size_t before = java->events().size();
        jnitest::callVoid(SYSTEM_UTILITY_CLASS_PATH, "removeDirectory", c.path);
        const auto events = java->events();
        const bool refused =
            events.size() > before && events.back().rfind("removeDirectory refused", 0) == 0;
        EXPECT_EQ(refused, c.refused) << c.path;
    }
    EXPECT_FALSE(fs::exists(writable / "Downloads"));
    EXPECT_FALSE(fs::exists(writable / "tessaroll.manifest"));
    // Also shows that the request to remove the writable directory itself deleted nothing in it.
    EXPECT_TRUE(fs::exists(writable / "keep.db"));
    EXPECT_EQ(jnitest::readFile(outside / "victim.txt"), "precious");

    // The link itself lies inside: removing it leaves its target alone.
    jnitest::callVoid(SYSTEM_UTILITY_CLASS_PATH, "removeDirectory", w + "/link");
    // symlink_status looks at the link itself. A plain exists follows it, and would also report
    // false for a link that is still there but whose target is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(writable / "link")));
    EXPECT_EQ(jnitest::readFile(outside / "victim.txt"), "precious");
}

TEST_F(JniDefaultJavaSideTest, CrashLogAndAnalyticsAppendOneLinePerCall) {
    start();
    using engine::HOST_ACTIVITY_CLASS_PATH;
    jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "crashlyticsLog", "TopScene::onEnter");
    // The argument holds a real line break and one backslash. The log must show them as \n and \\,
    // so that one call stays one line and an escaped break differs from a typed backslash and n.
    jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "crashlyticsLog", "two\nlines\\");
    jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "sendEventSelectContent", "Music", "Song (Hard)");
    jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "sendEventPostScore", "Course A", "Clear", "850");
    jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "crashlyticsLog", "success");

    // The last call came after the analytics calls, so this also shows that the two logs stay
    // apart and that earlier lines are kept.
    EXPECT_EQ(jnitest::readFile(writable / DefaultJavaSide::CRASH_LOG_FILE),
              "TopScene::onEnter\ntwo\\nlines\\\\\nsuccess\n");
    EXPECT_EQ(jnitest::readFile(writable / DefaultJavaSide::ANALYTICS_LOG_FILE),
              "select_content\tcontent_type=Music\titem_id=Song (Hard)\n"
              "post_score\tlevel=Course A\tclear_type=Clear\tscore=850\n");
}

TEST_F(JniDefaultJavaSideTest, LogFilesAreNeverWrittenThroughALinkOrASpecialFile) {
    start();
    using engine::HOST_ACTIVITY_CLASS_PATH;
    const std::string crash = (writable / DefaultJavaSide::CRASH_LOG_FILE).string();
    const std::string analytics = (writable / DefaultJavaSide::ANALYTICS_LOG_FILE).string();
    const struct {
        const char* name;
        // Puts the same obstacle at both log paths. It runs inside the loop, after the previous
        // case has been cleared away.
        std::function<void()> plant;
        const char* reason;
    } cases[] = {
        {"a link to a file elsewhere",
         [&] {
             jnitest::writeFile(outside / "victim.txt", "precious");
             fs::create_symlink(outside / "victim.txt", crash);
             fs::create_symlink(outside / "victim.txt", analytics);
         },
         "is a link"},
        {"a dangling link",
         [&] {
             fs::create_symlink(outside / "new.txt", crash);
             fs::create_symlink(outside / "new.txt", analytics);
         },
         "is a link"},
        // Opening a FIFO to write would wait for a reader: the call must return at once.
        {"a FIFO",
         [&] {
             ASSERT_EQ(::mkfifo(crash.c_str(), 0600), 0);
             ASSERT_EQ(::mkfifo(analytics.c_str(), 0600), 0);
         },
         "is not a regular file"},
        {"a folder",
         [&] {
             fs::create_directories(crash);
             fs::create_directories(analytics);
         },
         "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all deletes a link without following it, so victim.txt survives the cleanup and
        // can still be checked at the end. In the first round there is nothing to delete, which is
        // no error.
        fs::remove_all(crash);
        fs::remove_all(analytics);
        c.plant();
        const size_t before = java->events().size();
        jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "crashlyticsLog", "TopScene::onEnter");
        jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "sendEventSelectContent", "Music", "Song");
        const std::vector<std::string> events = java->events();
        // Each call must add exactly one event, the crash log's first. It has to be an ASSERT
        // because the next lines index both.
        ASSERT_EQ(events.size(), before + 2);
        EXPECT_EQ(events[before], "could not append to " + crash + ": " + c.reason);
        EXPECT_EQ(events[before + 1], "could not append to " + analytics + ": " + c.reason);
    }
    // Checked after all cases: nothing was appended through the link, and the dangling link did
    // not cause its target to be created.
    EXPECT_EQ(jnitest::readFile(outside / "victim.txt"), "precious");
    EXPECT_FALSE(fs::exists(outside / "new.txt"));
}

TEST_F(JniDefaultJavaSideTest, AdsStoreReviewConsentAndMultiTouchAreServedAndRecorded) {
    start();
    const char* A = HOST_ACTIVITY_CLASS_PATH;
    // Fallbacks in this test are the opposite of the expected answer, so each result must come
    // from the handler. Showing an ad before loading one is recorded as "interstitial not loaded"
    // and does not make one ready.
    EXPECT_FALSE(jnitest::callBool(A, "isLoadedInterstitialAd", true));
    jnitest::callVoid(A, "showInterstitialAd");
    jnitest::callVoid(A, "loadInterstitialAd");
    EXPECT_TRUE(jnitest::callBool(A, "isLoadedInterstitialAd", false));
    jnitest::callVoid(A, "showInterstitialAd");
    EXPECT_FALSE(jnitest::callBool(A, "isLoadedInterstitialAd", true));  // closed and used up
    jnitest::callVoid(A, "requestConsentForm");
    jnitest::callVoid(A, "resetConsentStatus");
    jnitest::callVoid(A, "requestReview");
    jnitest::callVoid(SYSTEM_UTILITY_CLASS_PATH, "openPlayStore");
    jnitest::callVoidFlag(A, "setMultiTouchEnable", false);
    jnitest::callVoidFlag(A, "setMultiTouchEnable", true);

    // The list is complete: asking isLoadedInterstitialAd records nothing, and setMultiTouchEnable
    // reaches only the callback from the settings, which is checked next.
    EXPECT_EQ(java->events(),
              (std::vector<std::string>{"interstitial not loaded", "interstitial loaded",
                                        "interstitial shown and closed", "consent form",
                                        "consent reset", "review requested", "store page"}));
    EXPECT_EQ(multiTouch, (std::vector<bool>{false, true}));
}

TEST_F(JniDefaultJavaSideTest, AnInterstitialThatFailsToLoadIsNeverReady) {
    settings.interstitialLoads = false;
    start();
    jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "loadInterstitialAd");
    // The fallback is true, so false proves that the handler answered and that the load did not
    // count.
    EXPECT_FALSE(jnitest::callBool(HOST_ACTIVITY_CLASS_PATH, "isLoadedInterstitialAd", true));
}

TEST_F(JniDefaultJavaSideTest, DestroyingItUnregistersSoTheDefaultsApplyAgain) {
    start();
    EXPECT_EQ(jnitest::callInt(SYSTEM_UTILITY_CLASS_PATH, "getVersionCode", 0), 21);
    // After this the calls get their fallbacks, 0 and "1.0.0", where they got 21 from the settings
    // before. TearDown's own reset then finds nothing left to destroy.
    java.reset();
    EXPECT_EQ(jnitest::callInt(SYSTEM_UTILITY_CLASS_PATH, "getVersionCode", 0), 0);
    EXPECT_EQ(jnitest::callString(SYSTEM_UTILITY_CLASS_PATH, "getVersionName", "1.0.0"), "1.0.0");
    EXPECT_FALSE(JavaSide::getInstance().hasClass(HOST_ACTIVITY_CLASS_PATH));
}

TEST_F(JniDefaultJavaSideTest, ATestHostCanReplaceOneHandler) {
    start();
    // "()I" is the JNI signature for no arguments and an int result. Registered after start(),
    // this handler takes the place of the default one for this method alone; getVersionName still
    // answers from the settings.
    JavaSide::getInstance().registerMethod(
        SYSTEM_UTILITY_CLASS_PATH, "getVersionCode", "()I",
        [](const engine::JavaArgs&) -> engine::JavaValue { return 99; });
    EXPECT_EQ(jnitest::callInt(SYSTEM_UTILITY_CLASS_PATH, "getVersionCode", 0), 99);
    EXPECT_EQ(jnitest::callString(SYSTEM_UTILITY_CLASS_PATH, "getVersionName", "1.0.0"), "2.1.0");
}

TEST(JniConfinedPathTest, ResolvesBeforeComparingWholeComponents) {
    jnitest::TempDir temp;
    const fs::path root = temp.path() / "w";
    fs::create_directories(root / "a");
    // Exists on disk next to "w", so the refusal below cannot be put down to a missing folder.
    fs::create_directories(temp.path() / "w2");
    const std::string r = root.string();
    EXPECT_EQ(DefaultJavaSide::confinedPath(r + "/a", r), (root / "a").string());
    EXPECT_EQ(DefaultJavaSide::confinedPath(r + "/a/", r), (root / "a").string());
    // "new" does not exist, yet the path resolves, so a path may name something still to be
    // created. The slash at the end of the root makes no difference.
    EXPECT_EQ(DefaultJavaSide::confinedPath(r + "/./a/../a/new", r + "/"),
              (root / "a" / "new").string());
    // As plain text ".../w2/x" starts with ".../w", but its component is "w2", not "w".
    EXPECT_EQ(DefaultJavaSide::confinedPath((temp.path() / "w2" / "x").string(), r),
              "");  // a sibling sharing the prefix
    // With no root there is nothing to be inside of, so even a real path gives "".
    EXPECT_EQ(DefaultJavaSide::confinedPath(r + "/a", ""), "");
}

}  // namespace
