/*
 * Keeps one table that pairs each bridge call with the Java method it must reach and the value it
 * gives without it, and runs the whole table under two conditions: with no Java class at all, and
 * with the desktop Java side lacking just that method. Both runs compare the result as text,
 * expect exactly one "missing" entry in the call log and check that no reference or string was
 * left borrowed. A row added to the table is covered by both. The last test looks at what a post
 * leaves behind when nobody can answer it.
 */
#include <functional>
#include <string>
#include <vector>

#include "library/AdmobManager.h"
#include "library/Analytics.h"
#include "library/EncryptionUtility.h"
#include "library/HostClasses.h"
#include "library/Logger.h"
#include "library/SocialUtility.h"
#include "library/SystemUtility.h"
#include "tests/library/BridgeTestSupport.h"

using namespace vexelLib;
using bridgetest::takeCalls;

namespace {

constexpr const char STRING_TO_VOID[] = "(Ljava/lang/String;)V";
constexpr const char TWO_STRINGS_TO_VOID[] = "(Ljava/lang/String;Ljava/lang/String;)V";

// Gives bool results a text form, so they can be compared with the fallback strings in the table.
std::string flag(bool b) { return b ? "true" : "false"; }

// One bridge: how to call it (giving its result as text, "" for none), the Java method
// it must reach, and what it gives when that method is missing.
struct BridgeCase {
    // Shown in failure messages only, to tell which row of the loop failed.
    const char* name;
    std::function<std::string()> call;
    const char* cls;
    const char* method;
    // Must match exactly, return type included: a Java method is looked up by its name and
    // signature together.
    const char* signature;
    // In the same text form as the result of call, so a version code of 0 is written "0" and a
    // false is written "false".
    std::string fallback;
};

// The void bridges use the comma operator: the call runs first, then "" becomes the result. That
// lets void, bool, int and string bridges share one function type.
std::vector<BridgeCase> bridgeCases() {
    const char* ACTIVITY = SOCIAL_SHARE_CLASS_NAME;
    const char* SYSTEM = SYSTEM_UTILITY_CLASS_NAME;
    // A function rather than a pointer, so the instance is fetched when a row is run and not while
    // the table is being built. The rows copy it through [=], since this local is gone by then.
    auto admob = [] { return AdmobManager::getInstance(); };
    return {
        {"initialize", [=] { return admob()->initialize(), ""; }, ACTIVITY, "loadInterstitialAd",
         "()V", ""},
        {"loadInterstitial", [=] { return admob()->loadInterstitial(), ""; }, ACTIVITY,
         "loadInterstitialAd", "()V", ""},
        {"showInterstitial", [=] { return admob()->showInterstitial(), ""; }, ACTIVITY,
         "showInterstitialAd", "()V", ""},
        {"isAvailableInterstitial", [=] { return flag(admob()->isAvailableInterstitial()); },
         ACTIVITY, "isLoadedInterstitialAd", "()Z", "false"},
        {"requestConsentForm", [=] { return admob()->requestConsentForm(), ""; }, ACTIVITY,
         "requestConsentForm", "()V", ""},
        {"resetConsentStatus", [=] { return admob()->resetConsentStatus(), ""; }, ACTIVITY,
         "resetConsentStatus", "()V", ""},
        {"postMessage with image",
         [] { return SocialUtility::postMessage("text", "/tmp/a.png", [](bool) {}), ""; }, ACTIVITY,
         "postToTwitter", TWO_STRINGS_TO_VOID, ""},
        {"postMessage", [] { return SocialUtility::postMessage("text", [](bool) {}), ""; },
         ACTIVITY, "postToTwitter", TWO_STRINGS_TO_VOID, ""},
        {"isInstalledTwitter", [] { return flag(SocialUtility::isInstalledTwitter()); }, ACTIVITY,
         "isInstalledTwitter", "()Z", "false"},
        {"getVersionName", [] { return SystemUtility::getVersionName(); }, SYSTEM, "getVersionName",
         "()Ljava/lang/String;", "1.0.0"},
        {"getVersionCode", [] { return std::to_string(SystemUtility::getVersionCode()); }, SYSTEM,
         "getVersionCode", "()I", "0"},
        {"openStorePage", [] { return SystemUtility::openStorePage(), ""; }, SYSTEM,
         "openPlayStore", "()V", ""},
        {"getMD5", [] { return SystemUtility::getMD5("/etc/hostname"); }, SYSTEM, "getMD5",
         "(Ljava/lang/String;)Ljava/lang/String;", ""},
        {"removeDirectory", [] { return SystemUtility::removeDirectory("/nowhere"), ""; }, SYSTEM,
         "removeDirectory", STRING_TO_VOID, ""},
        {"hasExternalStoragePermission",
         [] { return flag(SystemUtility::hasExternalStoragePermission()); }, SYSTEM,
         "hasExternalStoragePermission", "()Z", "false"},
        {"setMultiTouchEnable", [] { return SystemUtility::setMultiTouchEnable(true), ""; },
         ACTIVITY, "setMultiTouchEnable", "(Z)V", ""},
        {"log", [] { return SystemUtility::log("line"), ""; }, ACTIVITY, "crashlyticsLog",
         STRING_TO_VOID, ""},
        {"requestReview", [] { return SystemUtility::requestReview(), ""; }, ACTIVITY,
         "requestReview", "()V", ""},
        {"Logger::log", [] { return Logger::log("line"), ""; }, LOGGER_CLASS_NAME, "log",
         STRING_TO_VOID, ""},
        {"EncryptionUtility::getMD5", [] { return EncryptionUtility::getMD5("abc"); },
         ENCRYPTION_UTILITY_CLASS_NAME, "getMD5", "()Ljava/lang/String;", ""},
        {"sendEventSelectContent",
         [] { return Analytics::sendEventSelectContent("Music", "x"), ""; }, ACTIVITY,
         "sendEventSelectContent", TWO_STRINGS_TO_VOID, ""},
        {"sendEventPostScore", [] { return Analytics::sendEventPostScore("x", "Clear", "1"), ""; },
         ACTIVITY, "sendEventPostScore",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", ""},
    };
}

class BridgeDefaultsTest : public bridgetest::BridgeFixture {};

TEST_F(BridgeDefaultsTest, WithoutAnyJavaClassEveryBridgeGivesItsDefault) {
    for (const BridgeCase& c : bridgeCases()) {
        // Drops what earlier rows logged, so that the comparison below sees this row's call alone.
        takeCalls();
        EXPECT_EQ(c.call(), c.fallback) << c.name;
        // With the class itself absent the lookup stops there. The entry names no method, for
        // example "missing jp/vexel/system/SystemUtility", and there is no second entry.
        EXPECT_EQ(takeCalls(), std::vector<std::string>{std::string("missing ") + c.cls}) << c.name;
        expectBalanced(c.name);
    }
    // This one has no row in the table; just its result without a Java side is checked.
    EXPECT_FALSE(SocialUtility::hasTwitterSession());
}

// The desktop host's Java side with just the one method taken away: the bridge looks up
// exactly that signature and falls back.
TEST_F(BridgeDefaultsTest, WithTheOneMethodMissingEveryBridgeGivesItsDefault) {
    for (const BridgeCase& c : bridgeCases()) {
        // Started afresh for every row, so that only one method is missing at a time.
        startDefaultJavaSide();
        // Proves that the row names a method the host really registers. Otherwise taking it away
        // would change nothing and the row would test the wrong thing.
        ASSERT_TRUE(bridgetest::side().hasMethod(c.cls, c.method, c.signature)) << c.name;
        bridgetest::side().unregisterMethod(c.cls, c.method, c.signature);
        takeCalls();
        EXPECT_EQ(c.call(), c.fallback) << c.name;
        // A class whose only method is gone is gone too.
        const std::string missing =
            std::string("missing ") + c.cls +
            (bridgetest::side().hasClass(c.cls) ? std::string(".") + c.method + c.signature : "");
        // While other methods remain, the entry names the method too, for example "missing
        // jp/vexel/system/SystemUtility.getVersionCode()I".
        EXPECT_EQ(takeCalls(), std::vector<std::string>{missing}) << c.name;
        expectBalanced(c.name);
        // Destroys this side before the next pass creates its own, so the two never overlap.
        java.reset();
    }
}

TEST_F(BridgeDefaultsTest, APostWithoutTheHostMethodKeepsItsCallback) {
    int calls = 0;
    SocialUtility::postMessage("text", "/tmp/a.png", [&](bool) { ++calls; });
    // The callback is stored even though the call to Java found nothing.
    ASSERT_TRUE(static_cast<bool>(SocialUtility::callback));
    // Called by hand, as no host is there to answer. A count of one shows both that the stored
    // callback is the one passed in and that the failed post did not run it.
    SocialUtility::callback(true);
    EXPECT_EQ(calls, 1);
}

}  // namespace
