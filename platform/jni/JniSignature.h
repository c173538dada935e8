#pragma once

#include <string>
#include <vector>

namespace engine {

// A parsed JNI method signature such as "(Ljava/lang/String;J)V". Value type.
struct JniSignature {
    enum class Type {
        Void,
        Boolean,
        Byte,
        Char,
        Short,
        Int,
        Long,
        Float,
        Double,
        String,
        Object,
        Array
    };

    struct Param {
        Type type = Type::Void;
        std::string className;  // for Object: "android/content/Context"
    };

    bool valid = false;
    std::vector<Param> params;
    Type result = Type::Void;

    // Invalid (valid == false) for malformed text; never throws.
    static JniSignature parse(const std::string& text);
};

}  // namespace engine
