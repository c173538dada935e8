/*
 * Formats JNI values as one-line text for logs. describeJavaArgs joins its values through
 * describeJavaValue, which picks a format by the kind held and sends strings through
 * escapeJavaText.
 */
#include "platform/jni/JavaValue.h"

#include <cstdio>

namespace engine {

std::string escapeJavaText(const std::string& text, char quote) {
    std::string out;
    out.reserve(text.size());
    // Bytes are read unsigned so that UTF-8 bytes from 0x80 up fail the control-character test and
    // are copied unchanged; a signed char could be negative and pass it.
    for (unsigned char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02x", c);
                    out += buf;
                } else {
                    // A quote of '\0' turns this off. A NUL byte in the text can't be mistaken for
                    // it, as the branch above has already written it as \x00.
                    if (quote && c == static_cast<unsigned char>(quote)) out += '\\';
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

std::string describeJavaValue(const JavaValue& value) {
    struct Describe {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        // The suffix keeps the kinds apart in a log: an int 42 prints as 42, a long as 42L.
        std::string operator()(std::int64_t l) const { return std::to_string(l) + "L"; }
        std::string operator()(float f) const {
            char buf[32];
            // %g keeps six significant digits, so 16777216 prints as 1.67772e+07f; the text is for
            // reading, not for restoring the value.
            std::snprintf(buf, sizeof buf, "%gf", static_cast<double>(f));
            return buf;
        }
        std::string operator()(double d) const {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", d);
            return buf;
        }
        std::string operator()(const std::string& s) const {
            return '"' + escapeJavaText(s, '"') + '"';
        }
    };
    return std::visit(Describe{}, value);
}

std::string describeJavaArgs(const JavaArgs& args) {
    std::string out = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += describeJavaValue(args[i]);
    }
    return out + ")";
}

}  // namespace engine
