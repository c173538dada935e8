/*
 * Drives the JniUtility helpers against an invented Java class whose methods the tests register
 * themselves. The call log then shows which signature a helper chose and which arguments it sent,
 * while the return value shows whether Java's result or the caller's default won. The failure
 * tests make Java return null or throw, or pass null names, and expect the default each time. The
 * fixture's TearDown adds the check that no JNI misuse was recorded on the way.
 */
#include <string>
#include <vector>

#include "library/JniUtility.h"
#include "tests/library/BridgeTestSupport.h"

using bridgetest::side;
using bridgetest::takeCalls;
using engine::JavaArgs;
using engine::JavaValue;
using vexelLib::JniUtility;

namespace {

constexpr const char PROBE[] = "jp/vexel/test/Probe";

class BridgeJniUtilityTest : public bridgetest::BridgeFixture {
protected:
    // A Java method that answers `result` and is logged with its arguments.
    void answer(const char* name, const char* signature, JavaValue result = {}) {
        // The result is captured by value because the method is called after this helper has
        // returned. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(side().registerMethod(PROBE, name, signature,
                                          [result](const JavaArgs&) { return result; }));
    }
    // Empties the whole log, so a second call without a bridge call in between gives "".
    std::string lastCall() {
        const auto calls = takeCalls();
        return calls.empty() ? "" : calls.back();
    }
};

TEST_F(BridgeJniUtilityTest, EachHelperCallsItsSignatureWithTheArgumentsInOrder) {
    // Mixes non-ASCII characters, a line break and quotes. The log escapes the break and the
    // quotes and shows the other characters as they are.
    const std::string text = "テキスト\n\"quoted\"";
    // The long argument 1LL << 40 is 1099511627776, whose low 32 bits are all zero. If it were cut
    // to 32 bits on the way, the log would show 0.
    const struct {
        const char* signature;
        std::function<void()> call;
        std::string logged;
    } cases[] = {
        {"()V", [] { JniUtility::callMethod(PROBE, "m"); }, "call jp/vexel/test/Probe.m()V ()"},
        {"(Z)V", [] { JniUtility::callMethod(PROBE, "m", true); },
         "call jp/vexel/test/Probe.m(Z)V (true)"},
        {"(Ljava/lang/String;)V", [&] { JniUtility::callMethod(PROBE, "m", text); },
         "call jp/vexel/test/Probe.m(Ljava/lang/String;)V (\"テキスト\\n\\\"quoted\\\"\")"},
        {"(Ljava/lang/String;Ljava/lang/String;)V",
         [] { JniUtility::callMethod(PROBE, "m", std::string("a"), std::string("b")); },
         "call jp/vexel/test/Probe.m(Ljava/lang/String;Ljava/lang/String;)V (\"a\", \"b\")"},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         [] { JniUtility::callMethod(PROBE, "m", "a", "b", "c"); },
         "call jp/vexel/test/Probe.m(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V "
         "(\"a\", \"b\", \"c\")"},
        {"(Ljava/lang/String;J)V",
         [] { JniUtility::callMethod(PROBE, "m", std::string("t"), 1LL << 40); },
         "call jp/vexel/test/Probe.m(Ljava/lang/String;J)V (\"t\", 1099511627776L)"},
        {"(Ljava/lang/String;Z)V", [] { JniUtility::callMethod(PROBE, "m", "t", false); },
         "call jp/vexel/test/Probe.m(Ljava/lang/String;Z)V (\"t\", false)"},
        {"(F)V", [] { JniUtility::callMethod(PROBE, "m", 0.25f); },
         "call jp/vexel/test/Probe.m(F)V (0.25f)"},
    };
    for (const auto& c : cases) {
        // Overloads of "m" pile up as the loop goes on: by the third row ()V, (Z)V and the one
        // taking a string all exist. Only the right signature gives the expected entry.
        answer("m", c.signature);
        takeCalls();
        c.call();
        EXPECT_EQ(lastCall(), c.logged) << c.signature;
        // Checked inside the loop so that a reference left behind is reported with the signature
        // that caused it.
        expectBalanced(c.signature);
    }
}

TEST_F(BridgeJniUtilityTest, ResultsReplaceTheDefaults) {
    answer("s", "()Ljava/lang/String;", std::string("2.1.0"));
    // A second "s" that takes a string, so the two calls below must pick between overloads by
    // their number of arguments.
    answer("s", "(Ljava/lang/String;)Ljava/lang/String;", std::string("digest"));
    answer("i", "()I", std::int32_t{-7});
    answer("l", "()J", std::int64_t{1} << 40);
    answer("b", "()Z", true);
    EXPECT_EQ(JniUtility::callMethodString(PROBE, "s", "default"), "2.1.0");
    // The last argument is always the default. Here "/a/b" is sent to Java and "default" stays
    // behind, as the logged argument list shows.
    EXPECT_EQ(JniUtility::callMethodString(PROBE, "s", "/a/b", "default"), "digest");
    EXPECT_EQ(lastCall(),
              "call jp/vexel/test/Probe.s(Ljava/lang/String;)Ljava/lang/String; (\"/a/b\") -> "
              "\"digest\"");
    EXPECT_EQ(JniUtility::callMethodInt(PROBE, "i", 3), -7);
    // The result needs more than 32 bits, so a helper that went through an int could not return
    // it.
    EXPECT_EQ(JniUtility::callMethodLong(PROBE, "l", 3), 1LL << 40);
    EXPECT_TRUE(JniUtility::callMethodBool(PROBE, "b", false));
}

// A string literal converts to bool before it converts to std::string; the helpers must
// still send it as a text.
TEST_F(BridgeJniUtilityTest, StringLiteralsAreSentAsTextsNeverAsFlags) {
    // Every overload that could be picked is registered. A literal taken as a flag would therefore
    // really call (Z)V and show up in the log as such.
    for (const char* signature : {"(Z)V", "(Ljava/lang/String;)V", "(Ljava/lang/String;Z)V",
                                  "(Ljava/lang/String;Ljava/lang/String;)V"})
        answer("pick", signature);
    const std::string text = "s";
    // A pointer variable is a different type from a literal, which is an array, so overload
    // resolution has to be checked for both.
    const char* pointer = "p";
    JniUtility::callMethod(PROBE, "pick", "literal");
    EXPECT_EQ(lastCall(), "call jp/vexel/test/Probe.pick(Ljava/lang/String;)V (\"literal\")");
    JniUtility::callMethod(PROBE, "pick", pointer);
    EXPECT_EQ(lastCall(), "call jp/vexel/test/Probe.pick(Ljava/lang/String;)V (\"p\")");
    JniUtility::callMethod(PROBE, "pick", "a", "b");
    EXPECT_EQ(
        lastCall(),
        "call jp/vexel/test/Probe.pick(Ljava/lang/String;Ljava/lang/String;)V (\"a\", \"b\")");
    // Mixing std::string with a literal, in both orders, must still end at the overload with two
    // strings.
    JniUtility::callMethod(PROBE, "pick", text, "b");
    EXPECT_EQ(
        lastCall(),
        "call jp/vexel/test/Probe.pick(Ljava/lang/String;Ljava/lang/String;)V (\"s\", \"b\")");
    JniUtility::callMethod(PROBE, "pick", "a", text);
    EXPECT_EQ(
        lastCall(),
        "call jp/vexel/test/Probe.pick(Ljava/lang/String;Ljava/lang/String;)V (\"a\", \"s\")");
    // A real bool must still travel as Z, so the rule for literals may not turn every argument
    // into text.
    JniUtility::callMethod(PROBE, "pick", "a", true);
    EXPECT_EQ(lastCall(), "call jp/vexel/test/Probe.pick(Ljava/lang/String;Z)V (\"a\", true)");
    JniUtility::callMethod(PROBE, "pick", true);
    EXPECT_EQ(lastCall(), "call jp/vexel/test/Probe.pick(Z)V (true)");
}

TEST_F(BridgeJniUtilityTest, ANullTextIsSentAsTheEmptyText) {
    answer("m", "(Ljava/lang/String;)V");
    // The cast gives the null a text type. A std::string must not be built from a null pointer, so
    // the helper has to replace it with "" beforehand.
    JniUtility::callMethod(PROBE, "m", static_cast<const char*>(nullptr));
    EXPECT_EQ(lastCall(), "call jp/vexel/test/Probe.m(Ljava/lang/String;)V (\"\")");
}

TEST_F(BridgeJniUtilityTest, ANullStringResultGivesTheDefault) {
    // Registered without a result: an empty JavaValue stands for a null string here.
    answer("s", "()Ljava/lang/String;");
    answer("s", "(Ljava/lang/String;)Ljava/lang/String;");
    EXPECT_EQ(JniUtility::callMethodString(PROBE, "s", "1.0.0"), "1.0.0");
    EXPECT_EQ(JniUtility::callMethodString(PROBE, "s", "x", "fallback"), "fallback");
}

// The exception is cleared, so the next call on the thread works (and no misuse is logged).
TEST_F(BridgeJniUtilityTest, AThrowingMethodGivesTheDefaultAndLeavesJniUsable) {
    const char* signatures[] = {"()V", "()Ljava/lang/String;", "()I", "()J",
                                "()Z", "(Ljava/lang/String;)V"};
    // One throwing method for each signature called below, so each helper meets the exception
    // rather than a missing method.
    for (const char* signature : signatures) {
        ASSERT_TRUE(side().registerMethod(PROBE, "boom", signature, [](const JavaArgs&) {
            engine::JavaSide::throwException("java/lang/IllegalStateException", "no");
            return JavaValue{};
        }));
    }
    JniUtility::callMethod(PROBE, "boom");
    JniUtility::callMethod(PROBE, "boom", "text");
    // From here on the defaults are neither empty, zero nor false, so a blank value left over from
    // the failed call could not pass for them.
    EXPECT_EQ(JniUtility::callMethodString(PROBE, "boom", "d"), "d");
    EXPECT_EQ(JniUtility::callMethodInt(PROBE, "boom", 5), 5);
    EXPECT_EQ(JniUtility::callMethodLong(PROBE, "boom", 6), 6);
    EXPECT_TRUE(JniUtility::callMethodBool(PROBE, "boom", true));
    // A different method that does not throw: it can answer 1 only if no exception is still
    // pending from the calls above.
    answer("after", "()I", std::int32_t{1});
    EXPECT_EQ(JniUtility::callMethodInt(PROBE, "after", 0), 1);
}

TEST_F(BridgeJniUtilityTest, NullClassOrMethodNamesGiveTheDefault) {
    EXPECT_EQ(JniUtility::callMethodInt(nullptr, "m", 4), 4);
    EXPECT_EQ(JniUtility::callMethodString(PROBE, nullptr, "d"), "d");
    // Has no result to compare. It passes if the call returns and TearDown finds no fault
    // recorded.
    JniUtility::callMethod(nullptr, nullptr, "t");
}

}  // namespace
