/*
 * Makes JNI calls against an in-process Java side and checks what crosses, which references stay
 * alive and which misuses are recorded. A test registers handlers by class, name and signature,
 * looks one up through JniHelper and calls it through the JNIEnv; in the other direction
 * callNative runs a registered C++ function. The fixture tests share the JavaSide singleton with
 * its handlers, call log, faults and reference counts, so it is reset around each of them.
 */
#include <gtest/gtest.h>

#include "platform/jni/JavaSide.h"
#include "platform/jni/JniHelper.h"
#include "tests/platform/JniTestUtil.h"

using engine::JavaArgs;
using engine::JavaSide;
using engine::JavaValue;
using engine::JniCall;
using engine::JniHelper;
using engine::JniMethodInfo;
using engine::JniSignature;

namespace {

constexpr const char CLS[] = "jp/vexel/test/Probe";

// Fails a test that ends with a local reference or string characters still held, whatever else it
// checked. Faults are left to the tests, since several provoke and count them.
class JniEnvTest : public ::testing::Test {
protected:
    void SetUp() override { JavaSide::getInstance().reset(); }
    void TearDown() override {
        // Read ahead of the reset, so the counts are still those of the test.
        EXPECT_EQ(side().liveLocalRefs(), 0);
        EXPECT_EQ(side().outstandingStringChars(), 0);
        JavaSide::getInstance().reset();
    }
    static JavaSide& side() { return JavaSide::getInstance(); }

    // Registers a handler that keeps its arguments and answers `result`.
    void probe(const std::string& name, const std::string& sig, JavaValue result) {
        // A failed ASSERT here leaves only probe(), not the test that called it. The handler
        // captures this, so it must be dropped before the fixture dies; the reset in TearDown sees
        // to that.
        ASSERT_TRUE(
            side().registerMethod(CLS, name, sig, [this, result](const JavaArgs& a) -> JavaValue {
                lastArgs = a;
                return result;
            }));
    }

    JavaArgs lastArgs;
};

TEST(JniSignatureTest, ParsesWhatTheGameUsesAndRejectsMalformedText) {
    using Type = JniSignature::Type;
    struct Case {
        const char* text;
        bool valid;
        // In rows with valid false, params and result are fillers that the loop doesn't compare.
        size_t params;
        Type result;
    } cases[] = {
        {"()V", true, 0, Type::Void},
        {"(Z)V", true, 1, Type::Void},
        {"(Ljava/lang/String;J)V", true, 2, Type::Void},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", true, 3, Type::Void},
        {"(Ljava/lang/String;)Ljava/lang/String;", true, 1, Type::String},
        {"(ILjava/lang/String;)V", true, 2, Type::Void},
        {"(Landroid/content/Context;)V", true, 1, Type::Void},
        {"([BI)J", true, 2, Type::Long},
        {"", false, 0, Type::Void},
        {"V", false, 0, Type::Void},
        {"(", false, 0, Type::Void},
        {"(Q)V", false, 0, Type::Void},
        {"(Ljava/lang/String)V", false, 0, Type::Void},
        {"(V)V", false, 0, Type::Void},
        {"()VV", false, 0, Type::Void},
        {"()", false, 0, Type::Void},
    };
    for (const auto& c : cases) {
        const JniSignature sig = JniSignature::parse(c.text);
        EXPECT_EQ(sig.valid, c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_EQ(sig.params.size(), c.params) << c.text;
        EXPECT_EQ(sig.result, c.result) << c.text;
    }
    EXPECT_EQ(JniSignature::parse("(Landroid/content/Context;)V").params[0].className,
              "android/content/Context");
}

TEST_F(JniEnvTest, LookupFailureGivesTheCallersDefaultAndLeavesNothingBehind) {
    probe("present", "()I", std::int32_t{5});
    struct Case {
        const char* cls;
        const char* method;
        const char* sig;
    } cases[] = {
        {"jp/vexel/test/Absent", "present", "()I"},  // no such class
        {CLS, "absent", "()I"},                      // no such method
        {CLS, "present", "()J"},                     // the name with another signature
        {nullptr, "present", "()I"},
    };
    for (const auto& c : cases) {
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.cls, c.method, c.sig))
            << c.method << c.sig;
        // Holds even in the rows where the class itself was found, so a caller can return at once
        // with nothing to release.
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_EQ(side().liveLocalRefs(), 0);
        // In JNI a failed class or method look-up raises a Java exception. It has to be gone here,
        // as few JNI calls are allowed while one is pending.
        EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
    }
    EXPECT_EQ(jnitest::callString("jp/vexel/test/Absent", "getVersionName", "1.0.0"), "1.0.0");
    EXPECT_EQ(jnitest::callString(CLS, "getMD5", "/x", ""), "");
    EXPECT_EQ(jnitest::callInt(CLS, "getVersionCode", 0), 0);
    EXPECT_FALSE(jnitest::callBool(CLS, "isInstalledTwitter", false));
    EXPECT_EQ(jnitest::callInt(CLS, "present", 0), 5);

    const auto log = side().callLog();
    ASSERT_FALSE(log.empty());
    // The first row failed at the class, so its entry names no method. A failed look-up goes into
    // the log but isn't a fault.
    EXPECT_EQ(log.front().kind, JniCall::Kind::Missing);
    EXPECT_EQ(log.front().describe(), "missing jp/vexel/test/Absent");
    EXPECT_TRUE(side().faults().empty());
}

TEST_F(JniEnvTest, ArgumentsAndResultsCrossBySignature) {
    // 1 << 40 is 1099511627776 and its low 32 bits are zero, so a long cut down to an int on the
    // way would show up as 0.
    const std::int64_t big = std::int64_t{1} << 40;
    probe("flag", "(Z)V", {});
    probe("textLong", "(Ljava/lang/String;J)V", {});
    probe("textFlag", "(Ljava/lang/String;Z)V", {});
    probe("number", "(F)V", {});
    probe("three", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {});
    probe("long", "()J", big);
    probe("nullText", "()Ljava/lang/String;", {});

    JNIEnv* env = JniHelper::getEnv();
    // Returns void because ASSERT_TRUE needs that. Arguments go on as C varargs, unchecked against
    // sig, so the caller must pass the types sig names; a float is promoted to double on the way.
    auto call = [&](const char* name, const char* sig, auto&&... args) {
        JniMethodInfo t;
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, CLS, name, sig));
        env->CallStaticVoidMethod(t.classID, t.methodID, args...);
        env->DeleteLocalRef(t.classID);
    };
    jstring a = env->NewStringUTF("a \"quoted\"");
    jstring b = env->NewStringUTF("");
    call("flag", "(Z)V", static_cast<jboolean>(JNI_TRUE));
    EXPECT_EQ(lastArgs, JavaArgs{true});
    call("textLong", "(Ljava/lang/String;J)V", a, static_cast<jlong>(big));
    EXPECT_EQ(lastArgs, (JavaArgs{std::string("a \"quoted\""), big}));
    // Null arrives as monostate, while the empty text b further down arrives as an empty string.
    call("textFlag", "(Ljava/lang/String;Z)V", static_cast<jstring>(nullptr),
         static_cast<jboolean>(JNI_FALSE));
    EXPECT_EQ(lastArgs, (JavaArgs{std::monostate{}, false}));
    call("number", "(F)V", 1.5f);
    EXPECT_EQ(lastArgs, JavaArgs{1.5f});
    call("three", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", a, b, a);
    EXPECT_EQ(lastArgs,
              (JavaArgs{std::string("a \"quoted\""), std::string(), std::string("a \"quoted\"")}));
    env->DeleteLocalRef(a);
    env->DeleteLocalRef(b);

    JniMethodInfo t;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, CLS, "long", "()J"));
    EXPECT_EQ(env->CallStaticLongMethod(t.classID, t.methodID), big);
    env->DeleteLocalRef(t.classID);
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, CLS, "nullText", "()Ljava/lang/String;"));
    // The handler's monostate becomes a null reference, which adds nothing to delete besides the
    // class.
    EXPECT_EQ(env->CallStaticObjectMethod(t.classID, t.methodID), nullptr);
    env->DeleteLocalRef(t.classID);

    const auto log = side().callLog();
    ASSERT_EQ(log.size(), 7u);
    // Texts are logged in quotes with inner quotes escaped, longs with an L and floats with an f.
    // A void call ends at its arguments; the others add an arrow and the result.
    EXPECT_EQ(log[1].describe(),
              "call jp/vexel/test/Probe.textLong(Ljava/lang/String;J)V (\"a \\\"quoted\\\"\", "
              "1099511627776L)");
    EXPECT_EQ(log[3].describe(), "call jp/vexel/test/Probe.number(F)V (1.5f)");
    EXPECT_EQ(log[5].describe(), "call jp/vexel/test/Probe.long()J () -> 1099511627776L");
    EXPECT_EQ(log[6].describe(),
              "call jp/vexel/test/Probe.nullText()Ljava/lang/String; () -> null");
    EXPECT_EQ(log[0].thread, std::this_thread::get_id());
    EXPECT_TRUE(side().faults().empty());
}

// Live references are counted between the calls as well as at the end, so a leak points at the
// helper that caused it.
TEST_F(JniEnvTest, BridgeStyleCallsReleaseEveryReference) {
    probe("getVersionName", "()Ljava/lang/String;", std::string("2.3.1"));
    probe("getMD5", "(Ljava/lang/String;)Ljava/lang/String;", std::string("ff"));
    probe("crashlyticsLog", "(Ljava/lang/String;)V", {});
    probe("postToTwitter", "(Ljava/lang/String;Ljava/lang/String;)V", {});
    probe("getVersionCode", "()I", std::int32_t{42});
    probe("isLoadedInterstitialAd", "()Z", true);

    EXPECT_EQ(jnitest::callString(CLS, "getVersionName", "1.0.0"), "2.3.1");
    EXPECT_EQ(side().liveLocalRefs(), 0);
    EXPECT_EQ(jnitest::callString(CLS, "getMD5", "/a/file", ""), "ff");
    EXPECT_EQ(lastArgs, JavaArgs{std::string("/a/file")});
    EXPECT_EQ(side().liveLocalRefs(), 0);
    jnitest::callVoid(CLS, "crashlyticsLog", "TopScene::onEnter");
    EXPECT_EQ(side().liveLocalRefs(), 0);
    jnitest::callVoid(CLS, "postToTwitter", "text", "");
    EXPECT_EQ(side().liveLocalRefs(), 0);
    EXPECT_EQ(jnitest::callInt(CLS, "getVersionCode", 0), 42);
    EXPECT_TRUE(jnitest::callBool(CLS, "isLoadedInterstitialAd", false));
    EXPECT_EQ(side().liveLocalRefs(), 0);
    EXPECT_EQ(side().outstandingStringChars(), 0);
    EXPECT_TRUE(side().faults().empty());
}

TEST_F(JniEnvTest, ForgottenReleasesAreCountedAndDoubleReleasesAreFaults) {
    probe("getVersionName", "()Ljava/lang/String;", std::string("2.3.1"));
    JniMethodInfo t;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, CLS, "getVersionName", "()Ljava/lang/String;"));
    EXPECT_EQ(side().liveLocalRefs(), 1);  // the class reference of the look-up
    auto ret = static_cast<jstring>(t.env->CallStaticObjectMethod(t.classID, t.methodID));
    EXPECT_EQ(side().liveLocalRefs(), 2);  // and the returned string

    const char* chars = t.env->GetStringUTFChars(ret, nullptr);
    ASSERT_NE(chars, nullptr);
    EXPECT_STREQ(chars, "2.3.1");
    EXPECT_EQ(t.env->GetStringUTFLength(ret), 5);
    EXPECT_EQ(side().outstandingStringChars(), 1);
    // Has to come while ret is still alive, since the release names the string the characters
    // belong to.
    t.env->ReleaseStringUTFChars(ret, chars);
    EXPECT_EQ(side().outstandingStringChars(), 0);

    t.env->DeleteLocalRef(ret);
    t.env->DeleteLocalRef(t.classID);
    EXPECT_EQ(side().liveLocalRefs(), 0);
    EXPECT_TRUE(side().faults().empty());

    // ret and chars are stale from here on. Deleting again, releasing again and asking for
    // characters make three faults. The counts must not drop below zero either, as TearDown
    // expects exactly 0.
    t.env->DeleteLocalRef(ret);
    t.env->ReleaseStringUTFChars(ret, chars);
    EXPECT_EQ(t.env->GetStringUTFChars(ret, nullptr), nullptr);
    EXPECT_EQ(side().faults().size(), 3u);
}

// A method ID belongs to the class, name and signature rather than to the handler, so one look-up
// serves three states here: the first handler, its replacement and none.
TEST_F(JniEnvTest, ReplacedHandlerKeepsItsIdAndAnUnregisteredOneFailsSoftly) {
    probe("getVersionCode", "()I", std::int32_t{1});
    JniMethodInfo t;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, CLS, "getVersionCode", "()I"));
    EXPECT_EQ(t.env->CallStaticIntMethod(t.classID, t.methodID), 1);
    probe("getVersionCode", "()I", std::int32_t{2});
    EXPECT_EQ(t.env->CallStaticIntMethod(t.classID, t.methodID), 2);

    side().unregisterMethod(CLS, "getVersionCode", "()I");
    // The old ID now leads nowhere: the call gives 0 and records one fault.
    EXPECT_EQ(t.env->CallStaticIntMethod(t.classID, t.methodID), 0);
    EXPECT_EQ(side().faults().size(), 1u);
    t.env->DeleteLocalRef(t.classID);
    EXPECT_EQ(jnitest::callInt(CLS, "getVersionCode", 7), 7);
    EXPECT_FALSE(side().hasClass(CLS));
}

TEST_F(JniEnvTest, AJavaExceptionIsPendingUntilCleared) {
    ASSERT_TRUE(
        side().registerMethod(CLS, "getVersionCode", "()I", [](const JavaArgs&) -> JavaValue {
            JavaSide::throwException("java/lang/IllegalStateException", "not ready");
            // Dropped: with an exception pending the caller gets 0, not 9.
            return std::int32_t{9};
        }));
    JniMethodInfo t;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, CLS, "getVersionCode", "()I"));
    EXPECT_EQ(t.env->CallStaticIntMethod(t.classID, t.methodID), 0);
    EXPECT_TRUE(t.env->ExceptionCheck());
    t.env->ExceptionClear();
    EXPECT_FALSE(t.env->ExceptionCheck());
    t.env->DeleteLocalRef(t.classID);
    EXPECT_TRUE(side().faults().empty());
}

// Refused registrations return false and add no fault. The two faults at the end come from calling
// a boolean method as int and from passing a deleted string.
TEST_F(JniEnvTest, MisuseIsRecordedAsAFaultNeverACrash) {
    probe("isInstalledTwitter", "()Z", true);
    probe("crashlyticsLog", "(Ljava/lang/String;)V", {});
    EXPECT_FALSE(side().registerMethod(CLS, "bytes", "([B)V",
                                       [](const JavaArgs&) -> JavaValue { return {}; }));
    EXPECT_FALSE(
        side().registerMethod(CLS, "bad", "(", [](const JavaArgs&) -> JavaValue { return {}; }));
    EXPECT_FALSE(side().registerMethod(CLS, "empty", "()V", nullptr));

    JNIEnv* env = JniHelper::getEnv();
    JniMethodInfo t;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, CLS, "isInstalledTwitter", "()Z"));
    EXPECT_EQ(env->CallStaticIntMethod(t.classID, t.methodID),
              0);  // a boolean method called as int
    env->DeleteLocalRef(t.classID);

    ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, CLS, "crashlyticsLog", "(Ljava/lang/String;)V"));
    jstring dead = env->NewStringUTF("gone");
    env->DeleteLocalRef(dead);
    // The dead reference reaches the handler as null and the handler still runs: lastArgs holds
    // one monostate, where it would be empty had the call been dropped.
    env->CallStaticVoidMethod(t.classID, t.methodID, dead);
    EXPECT_EQ(lastArgs, JavaArgs{std::monostate{}});
    env->DeleteLocalRef(t.classID);

    EXPECT_EQ(side().faults().size(), 2u);
}

// Natives are plain function pointers without a user pointer, so what they saw is kept in statics.
// These outlive a test, which must reset what it counts.
struct NativeProbe {
    static inline int calls = 0;
    static inline jint code = -1;
    static inline std::string message;
    static inline bool gotObject = false;
    static inline int refsInside = 0;

    static void JNICALL onComplete(JNIEnv* env, jclass, jint c, jstring m) {
        ++calls;
        code = c;
        const char* chars = m ? env->GetStringUTFChars(m, nullptr) : nullptr;
        message = chars ? chars : "(null)";
        if (chars) env->ReleaseStringUTFChars(m, chars);
        // Read while the native is still running, so it counts the references of its frame.
        refsInside = JavaSide::getInstance().liveLocalRefs();
    }
    static void JNICALL withContext(JNIEnv*, jclass, jobject context) {
        gotObject = context != nullptr;
    }
};

TEST_F(JniEnvTest, NativesGetTheirJniShapeAndTheirFrameIsReleased) {
    NativeProbe::calls = 0;
    NativeProbe::gotObject = false;
    // The cast to void* drops the parameter types. The signature text is what tells the Java side
    // how to call the function, so the two must be changed together.
    JNINativeMethod methods[] = {
        {"onUploadFileComplete", "(ILjava/lang/String;)V",
         reinterpret_cast<void*>(&NativeProbe::onComplete)},
        {"initCricket", "(Landroid/content/Context;)V",
         reinterpret_cast<void*>(&NativeProbe::withContext)},
    };
    probe("anything", "()V", {});  // makes the class exist for FindClass
    JNIEnv* env = JniHelper::getEnv();
    jclass cls = env->FindClass(CLS);
    ASSERT_EQ(env->RegisterNatives(cls, methods, 2), JNI_OK);
    env->DeleteLocalRef(cls);

    EXPECT_TRUE(side().callNative(CLS, "onUploadFileComplete", "(ILjava/lang/String;)V",
                                  {7, std::string("id-1")}));
    EXPECT_EQ(NativeProbe::code, 7);
    EXPECT_EQ(NativeProbe::message, "id-1");
    EXPECT_EQ(NativeProbe::refsInside, 2);  // the class and the message, released on return
    // For a String parameter monostate arrives as a null jstring; for the Context below it arrives
    // as a non-null object.
    EXPECT_TRUE(side().callNative(CLS, "onUploadFileComplete", "(ILjava/lang/String;)V",
                                  {1, std::monostate{}}));
    EXPECT_EQ(NativeProbe::message, "(null)");
    EXPECT_TRUE(
        side().callNative(CLS, "initCricket", "(Landroid/content/Context;)V", {std::monostate{}}));
    EXPECT_TRUE(NativeProbe::gotObject);

    EXPECT_FALSE(side().callNative(CLS, "onUploadFileComplete", "(ILjava/lang/String;)V",
                                   {true, std::string()}));
    EXPECT_FALSE(side().callNative(CLS, "onUploadFileComplete", "(ILjava/lang/String;)V", {7}));
    EXPECT_FALSE(side().callNative(CLS, "twitterPostCallback", "(Z)V", {true}));
    EXPECT_EQ(NativeProbe::calls, 2);
    EXPECT_EQ(side().faults().size(), 2u);

    // Registration is refused for a result other than void, for four int parameters and for a null
    // function.
    EXPECT_FALSE(side().registerNative(CLS, "result", "()I",
                                       reinterpret_cast<void*>(&NativeProbe::withContext)));
    EXPECT_FALSE(side().registerNative(CLS, "many", "(IIII)V",
                                       reinterpret_cast<void*>(&NativeProbe::withContext)));
    EXPECT_FALSE(side().registerNative(CLS, "none", "()V", nullptr));

    const auto log = side().callLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(
        log[0].describe(),
        "native jp/vexel/test/Probe.onUploadFileComplete(ILjava/lang/String;)V (7, \"id-1\")");
    EXPECT_EQ(log.back().describe(), "missing jp/vexel/test/Probe.twitterPostCallback(Z)V");
}

}  // namespace
