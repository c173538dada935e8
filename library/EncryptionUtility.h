#pragma once

#include <string>

namespace vexelLib {

// The host's digest helper (Java class ENCRYPTION_UTILITY_CLASS_NAME). Main thread only.
class EncryptionUtility {
public:
    // The host method takes nothing, so the text is not sent: the answer is whatever the
    // host digests on its own; "" without the method.
    static std::string getMD5(const std::string& text);
};

}  // namespace vexelLib
