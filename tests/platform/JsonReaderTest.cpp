/*
 * Feeds texts to the JSON reader and checks the error code, the reason and the value that come
 * back. Whole documents go through json::parse, while json::parseWith takes a context supplied by
 * the test and so lets a test throw from within the parse. Values that parsed are then converted
 * to narrower number types, which can refuse them. The last two tests go one level lower: they run
 * json::scanNumber on a picojson input and hold its result, stopping place and ParseState against
 * what picojson does with the same characters. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/json/JsonReader.h"

namespace {

std::string repeat(const std::string& part, int times) {
    std::string out;
    out.reserve(part.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// n levels of objects, the innermost holding 1.
std::string nestedObjects(int n) { return repeat(R"({"a":)", n) + "1" + std::string(n, '}'); }
// Here the innermost array is empty, so n brackets make exactly n levels and no scalar value is
// read.
std::string nestedArrays(int n) { return std::string(n, '[') + std::string(n, ']'); }

// One refused text: the error it must give and a fragment that its reason must contain. The
// fragment is matched as a substring, so the rest of the wording is free to change.
struct Hostile {
    const char* name;
    std::string text;
    json::Error error;
    const char* reasonPart;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. With the name
// alone, a failure message stays readable even for a text of several hundred thousand characters.
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

class JsonReaderHostileTest : public ::testing::TestWithParam<Hostile> {};

// Refused with its reason, nothing thrown, and nothing of the half-read tree kept.
TEST_P(JsonReaderHostileTest, IsRefusedWithItsReason) {
    const Hostile& c = GetParam();
    // Starts as true, not null, so the null check below proves that the parse reset it.
    picojson::value out(true);
    const json::Result result = json::parse(c.text, out);
    // The casts make a mismatch print as two plain numbers.
    EXPECT_EQ(static_cast<int>(result.error), static_cast<int>(c.error));
    EXPECT_NE(result.reason.find(c.reasonPart), std::string::npos) << result.reason;
    EXPECT_TRUE(out.is<picojson::null>());
    // The bound matters for the long inputs: a reason that quoted the 100000 x characters in full
    // would fail here.
    EXPECT_LT(result.reason.size(), 100u);
}

// HugeThenSyntaxError is both out of range and unfinished, and must report the number, which comes
// first. MixedNesting opens two levels per repeat, so 5000 repeats make 10000 levels.
// ThirtyThreeLevels is the smallest depth refused; the test below reads 32. The lambda's names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonReaderHostileTest,
    ::testing::Values(
        Hostile{"HugeExponent", "1e999", json::Error::OutOfRange, "beyond a double"},
        Hostile{"HugeMember", R"({"a":1e400})", json::Error::OutOfRange, "beyond a double"},
        Hostile{"HugeNegativeInArray", "[0, -1e400]", json::Error::OutOfRange, "beyond"},
        Hostile{"HugeThenSyntaxError", R"({"a":1e400,)", json::Error::OutOfRange, "beyond"},
        Hostile{"HugeIntegerDigits", std::string(400, '9'), json::Error::OutOfRange, "beyond"},
        Hostile{"ElevenThousandObjects", nestedObjects(11000), json::Error::TooDeep,
                "nested deeper than 32"},
        Hostile{"ElevenThousandArrays", nestedArrays(11000), json::Error::TooDeep, "deeper"},
        Hostile{"UnclosedObjects", repeat(R"({"a":)", 100000), json::Error::TooDeep, "deeper"},
        Hostile{"MixedNesting", repeat(R"([{"a":)", 5000), json::Error::TooDeep, "deeper"},
        Hostile{"ThirtyThreeLevels", nestedObjects(33), json::Error::TooDeep, "deeper"},
        Hostile{"Empty", "", json::Error::Syntax, "not JSON"},
        Hostile{"Garbage", "garbage", json::Error::Syntax, "not JSON"},
        Hostile{"Unfinished", R"({"a":1,)", json::Error::Syntax, "syntax error"},
        Hostile{"LongLineIsQuotedShort", "[" + std::string(100000, 'x'), json::Error::Syntax,
                "..."},
        Hostile{"TrailingText", "{} x", json::Error::TrailingText, "after"},
        Hostile{"SecondValue", "{}{}", json::Error::TrailingText, "after"}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

// The accepting side of the limits: depth 32 passes, blanks after the value are not trailing text,
// and 1e-400 underflows to 0 where 1e400 would be refused. The lowest 64-bit integer must stay an
// integer and not become a double.
TEST(JsonReaderTest, ThirtyTwoLevelsAndTinyNumbersAreRead) {
    picojson::value out;
    ASSERT_TRUE(json::parse(nestedObjects(32), out).ok());
    ASSERT_TRUE(json::parse(nestedArrays(16) + " \n\t\r", out).ok());
    ASSERT_TRUE(
        json::parse(R"({"tiny": 1e-400, "big": 1.7e308, "whole": -9223372036854775808})", out)
            .ok());
    EXPECT_EQ(out.get("tiny").get<double>(), 0.0);
    EXPECT_TRUE(out.get("whole").is<int64_t>());
}

// A context that throws where the library would call it: the reader is the one place that
// catches.
class ThrowingContext : public json::ValueContext {
public:
    // The context gets the full depth allowance and the same state object that is later handed to
    // parseWith.
    ThrowingContext(picojson::value* out, json::ParseState& state, bool outOfMemory)
        : ValueContext(out, json::MAX_DEPTH, state), _outOfMemory(outOfMemory) {}
    // Reached by the literal true in the text. Neither path returns, so the parse can end only
    // through an exception.
    bool set_bool(bool) {
        if (_outOfMemory) throw std::bad_alloc();
        throw std::runtime_error("inside");
    }

private:
    bool _outOfMemory;
};

// Running out of memory has its own error code, while another exception type is reported as
// Internal. Both must still carry a reason.
TEST(JsonReaderTest, ExceptionsFromInsideTheParseBecomeErrors) {
    for (const bool outOfMemory : {true, false}) {
        picojson::value out;
        json::ParseState state;
        ThrowingContext context(&out, state, outOfMemory);
        const json::Result result = json::parseWith(context, state, "true");
        EXPECT_EQ(result.error, outOfMemory ? json::Error::OutOfMemory : json::Error::Internal);
        EXPECT_FALSE(result.reason.empty());
    }
}

// Expected status and output for one text, converted once to int32_t and once to float. Where a
// conversion is refused, the expected output is 0, the value the variable had before the call.
struct NumberCase {
    const char* text;
    json::Number asInt;
    int32_t intValue;
    json::Number asFloat;
    float floatValue;
};

// A fraction is cut towards zero, so -2.9 gives -2. 2147483648 is one above the int32_t maximum
// and is refused as an integer, yet it is fine as a float. 1e39 exceeds the largest float, about
// 3.4e38, and is refused by both, although it parses as a double.
TEST(JsonReaderTest, NumbersOutsideTheirTypeAreRefusedNotConverted) {
    const NumberCase cases[] = {
        {"7", json::Number::Ok, 7, json::Number::Ok, 7.0f},
        {"-2.9", json::Number::Ok, -2, json::Number::Ok, -2.9f},
        {"2147483647", json::Number::Ok, INT32_MAX, json::Number::Ok, 2147483647.0f},
        {"2147483648", json::Number::OutOfRange, 0, json::Number::Ok, 2147483648.0f},
        {"-2147483649.5", json::Number::OutOfRange, 0, json::Number::Ok, -2147483649.5f},
        {"1e10", json::Number::OutOfRange, 0, json::Number::Ok, 1e10f},
        {"1e39", json::Number::OutOfRange, 0, json::Number::OutOfRange, 0.0f},
        {"-1e300", json::Number::OutOfRange, 0, json::Number::OutOfRange, 0.0f},
        {"\"5\"", json::Number::NotNumber, 0, json::Number::NotNumber, 0.0f},
        {"null", json::Number::NotNumber, 0, json::Number::NotNumber, 0.0f},
        {"true", json::Number::NotNumber, 0, json::Number::NotNumber, 0.0f},
    };
    for (const NumberCase& c : cases) {
        picojson::value value;
        ASSERT_TRUE(json::parse(c.text, value).ok()) << c.text;
        int32_t i = 0;
        float f = 0.0f;
        EXPECT_EQ(json::toInt32(value, i), c.asInt) << c.text;
        EXPECT_EQ(i, c.intValue) << c.text;
        EXPECT_EQ(json::toFloat(value, f), c.asFloat) << c.text;
        EXPECT_EQ(f, c.floatValue) << c.text;
        double d = 0.0;
        // A double holds whatever number the parser accepted, so 1e39 and -1e300 succeed here
        // although toFloat refuses them. Only the string, null and true fail.
        EXPECT_EQ(json::toDouble(value, d) == json::Number::Ok,
                  c.asFloat != json::Number::NotNumber)
            << c.text;
    }
}

// A number read by a streaming context itself takes the same characters as the library and
// gives the same value, or fails where the library fails, with the text left at the same
// place (the library quotes the rest of the line in its message).
TEST(JsonReaderTest, AScannedNumberIsTheLibrarysNumber) {
    // The integers around 9223372036854775807 and -9223372036854775808 sit on both sides of the
    // int64_t range, where the result changes from Whole to Real. Others mix number characters in
    // the wrong order, such as 1-2 and 1e2e3, or stop early, such as 0x10, whose number ends
    // before the x.
    const std::string cases[] = {"0",
                                 "-0",
                                 "7",
                                 "007",
                                 "-12 ,",
                                 "123456789012345678",
                                 "-123456789012345678",
                                 "1234567890123456789",
                                 "9223372036854775807",
                                 "-9223372036854775808",
                                 "9223372036854775808",
                                 "-9223372036854775809",
                                 std::string(40, '9'),
                                 "2.5",
                                 "-1.9",
                                 "1.",
                                 "-.5",
                                 "1e2",
                                 "1E0",
                                 "10e-1",
                                 "1e+2",
                                 "1e-400",
                                 "0.0000001]",
                                 "3.4e38",
                                 "1.7e308",
                                 "12e",
                                 "1.5e+",
                                 "-",
                                 "--1",
                                 "1-2",
                                 "1e2e3",
                                 "0x10",
                                 "1.2.3",
                                 "  \n\t42",
                                 "5 x",
                                 "-" + std::string(40, '1') + ".5"};
    for (const std::string& text : cases) {
        picojson::value expected;
        std::string syntax;
        // This overload returns where it stopped and does not object to text after the value, so
        // cases like "5 x" can succeed. A failure shows as a non-empty syntax string.
        const auto libraryEnd = picojson::parse(expected, text.begin(), text.end(), &syntax);

        picojson::input<std::string::const_iterator> in(text.cbegin(), text.cend());
        json::ParseState state;
        int64_t whole = 0;
        double real = 0.0;
        const json::Scan scan = json::scanNumber(in, state, whole, real);
        EXPECT_EQ(state.error(), json::Error::None) << text;
        if (!syntax.empty()) {
            EXPECT_EQ(scan, json::Scan::Failed) << text;
            // On failure the library's end position is not compared directly. Its message quotes
            // the input after "near: " up to the line break, so the scanner's remaining text is
            // cut at the same place and looked up there.
            const std::string rest(in.cur(), text.cend());
            EXPECT_NE(syntax.find("near: " + rest.substr(0, rest.find('\n'))), std::string::npos)
                << text << ": " << syntax;
            continue;
        }
        EXPECT_EQ(in.cur(), libraryEnd) << text;
        // The integer type is asked for first because picojson also answers yes to is<double>()
        // for a value stored as int64_t.
        if (expected.is<int64_t>()) {
            EXPECT_EQ(scan, json::Scan::Whole) << text;
            EXPECT_EQ(whole, expected.get<int64_t>()) << text;
        } else {
            EXPECT_EQ(scan, json::Scan::Real) << text;
            EXPECT_EQ(real, expected.get<double>()) << text;
        }
    }
}

TEST(JsonReaderTest, AScannedNumberBeyondADoubleStopsTheParseAndOthersAreNotNumbers) {
    for (const std::string text : {"1e400", "-1e999"}) {
        picojson::input<std::string::const_iterator> in(text.cbegin(), text.cend());
        json::ParseState state;
        int64_t whole = 0;
        double real = 0.0;
        // The scan still answers Real with an infinite value, so the return value alone does not
        // reveal the overflow. A caller has to look at the state's error as well.
        EXPECT_EQ(json::scanNumber(in, state, whole, real), json::Scan::Real) << text;
        EXPECT_TRUE(std::isinf(real)) << text;
        EXPECT_EQ(state.error(), json::Error::OutOfRange) << text;
    }
    // The first character that is not a blank decides: a number starts with a digit or a minus.
    // That is why .5 is no number here, while -.5 in the test above is scanned.
    for (const std::string text : {"\"5\"", " true", "[1]", "+1", ".5", ""}) {
        picojson::input<std::string::const_iterator> in(text.cbegin(), text.cend());
        json::ParseState state;
        int64_t whole = 0;
        double real = 0.0;
        EXPECT_EQ(json::scanNumber(in, state, whole, real), json::Scan::NotNumber) << text;
        // Nothing of the value is taken: the library can read it from here.
        picojson::value value;
        picojson::default_parse_context reader(&value);
        // These three are left out because they are not JSON values for the library either, so a
        // second read could not succeed.
        if (!text.empty() && text != "+1" && text != ".5") {
            EXPECT_TRUE(picojson::_parse(reader, in)) << text;
        }
    }
}

}  // namespace
