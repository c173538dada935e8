#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A value crossing the simulated JNI boundary, parsed by signature: std::monostate is
// "no value" (a void result, or a null String), bool is Z, int32_t I, int64_t J,
// float F, double D, std::string a java.lang.String (UTF-8).
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;
using JavaArgs = std::vector<JavaValue>;

// For logs: true, 42, 42L, 1.5f, "text" (quotes and control characters escaped), null.
std::string describeJavaValue(const JavaValue& value);
// "(a, b, c)".
std::string describeJavaArgs(const JavaArgs& args);
// The text on one line: backslash, the quote character (when given) and control
// characters escaped as \\ \" \n \r \t \xNN. Logs and descriptions share it.
std::string escapeJavaText(const std::string& text, char quote = '\0');

// Typed reads that give the fallback when the value holds another kind.
inline std::string javaString(const JavaValue& v, const std::string& fallback = {}) {
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : fallback;
}
inline bool javaBool(const JavaValue& v, bool fallback = false) {
    const auto* b = std::get_if<bool>(&v);
    return b ? *b : fallback;
}
inline std::int32_t javaInt(const JavaValue& v, std::int32_t fallback = 0) {
    const auto* i = std::get_if<std::int32_t>(&v);
    return i ? *i : fallback;
}

}  // namespace engine
