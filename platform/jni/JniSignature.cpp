/*
 * Parses a JNI signature in one pass from left to right. parse holds the position and checks the
 * parentheses, while _readType consumes one type and moves the position past it.
 */
#include "platform/jni/JniSignature.h"

namespace engine {

namespace {

// Reads one type at text[pos], advancing pos; false when malformed.
bool _readType(const std::string& text, size_t& pos, JniSignature::Param& out, bool allowVoid) {
    using Type = JniSignature::Type;
    if (pos >= text.size()) return false;
    const char c = text[pos++];
    switch (c) {
        case 'V':
            out.type = Type::Void;
            // Void is accepted only as a result, so "(V)V" is refused.
            return allowVoid;
        case 'Z':
            out.type = Type::Boolean;
            return true;
        case 'B':
            out.type = Type::Byte;
            return true;
        case 'C':
            out.type = Type::Char;
            return true;
        case 'S':
            out.type = Type::Short;
            return true;
        case 'I':
            out.type = Type::Int;
            return true;
        case 'J':
            out.type = Type::Long;
            return true;
        case 'F':
            out.type = Type::Float;
            return true;
        case 'D':
            out.type = Type::Double;
            return true;
        case 'L': {
            const size_t end = text.find(';', pos);
            // Refuses a class name with no closing semicolon, and the empty name in "L;".
            if (end == std::string::npos || end == pos) return false;
            out.className = text.substr(pos, end - pos);
            out.type = out.className == "java/lang/String" ? Type::String : Type::Object;
            // For "Ljava/lang/String;" read from 0, the name starts at 1, the semicolon is at 17
            // and pos becomes 18.
            pos = end + 1;
            return true;
        }
        case '[': {
            JniSignature::Param element;
            // The recursion moves pos past the element type, so "[[I" is one parameter. The
            // element itself is dropped: the caller learns only that it is an array.
            if (!_readType(text, pos, element, false)) return false;
            out.type = Type::Array;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

JniSignature JniSignature::parse(const std::string& text) {
    JniSignature sig;
    if (text.empty() || text[0] != '(') return sig;
    size_t pos = 1;
    while (pos < text.size() && text[pos] != ')') {
        Param p;
        // The parameters read so far stay in the refused signature, so check valid before using
        // params.
        if (!_readType(text, pos, p, false)) return sig;
        sig.params.push_back(p);
    }
    // The loop also ends when the text runs out before a ')'.
    if (pos >= text.size()) return sig;
    ++pos;
    Param result;
    // The result must end the text: in "()VI" pos is 3 after the V but the size is 4, so it is
    // refused.
    if (!_readType(text, pos, result, true) || pos != text.size()) return sig;
    sig.result = result.type;
    sig.valid = true;
    return sig;
}

}  // namespace engine
