#include "platform/json/JsonReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace json {

namespace {

constexpr size_t REASON_EXCERPT = 60;

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The library's message quotes the rest of the line, which may be the whole text.
std::string excerpt(const std::string& message) {
    std::string out;
    for (char c : message) {
        if (out.size() >= REASON_EXCERPT) {
            out += "...";
            break;
        }
        if (c >= ' ' && c < 0x7F) out += c;
    }
    return out;
}

Result failure(Error error, std::string reason) {
    Result result;
    result.error = error;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

namespace detail {

Result caught(Error error) {
    return failure(error, error == Error::OutOfMemory
                              ? "out of memory"
                              : "unexpected failure inside the JSON reader");
}

Result finish(const ParseState& state, const std::string& syntax, const std::string& text,
              std::string::const_iterator end) {
    // A refused number does not stop the library (it ignores what a context answers to a
    // number), so the state is asked first, also after a parse that went through.
    switch (state.error()) {
        case Error::TooDeep:
            return failure(Error::TooDeep,
                           "nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
        case Error::OutOfRange:
            return failure(Error::OutOfRange, "not JSON: a number is beyond a double's range");
        default:
            break;
    }
    if (!syntax.empty()) return failure(Error::Syntax, "not JSON: " + excerpt(syntax));
    if (!std::all_of(end, text.cend(), isJsonSpace)) {
        return failure(Error::TrailingText, "text after the JSON value");
    }
    return Result();
}

}  // namespace detail

Result parse(const std::string& text, picojson::value& out) {
    ParseState state;
    ValueContext context(&out, MAX_DEPTH, state);
    Result result = parseWith(context, state, text);
    // A failed parse may have left a part of the tree behind.
    if (!result.ok()) out = picojson::value();
    return result;
}

Number toDouble(const picojson::value& value, double& out) {
    if (value.is<int64_t>()) {
        out = static_cast<double>(value.get<int64_t>());
        return Number::Ok;
    }
    if (!value.is<double>()) return Number::NotNumber;
    out = value.get<double>();
    return Number::Ok;
}

Number toInt32(const picojson::value& value, int32_t& out) {
    if (value.is<int64_t>()) {
        const int64_t x = value.get<int64_t>();
        if (x < INT32_MIN || x > INT32_MAX) return Number::OutOfRange;
        out = static_cast<int32_t>(x);
        return Number::Ok;
    }
    if (!value.is<double>()) return Number::NotNumber;
    const double d = std::trunc(value.get<double>());
    if (!(d >= static_cast<double>(INT32_MIN) && d <= static_cast<double>(INT32_MAX))) {
        return Number::OutOfRange;
    }
    out = static_cast<int32_t>(d);
    return Number::Ok;
}

Number toFloat(const picojson::value& value, float& out) {
    double d = 0.0;
    if (toDouble(value, d) != Number::Ok) return Number::NotNumber;
    if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) return Number::OutOfRange;
    out = static_cast<float>(d);
    return Number::Ok;
}

}  // namespace json
