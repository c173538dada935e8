#pragma once

#include <string>

namespace vexelLib {

// The host's debug log (Java class LOGGER_CLASS_NAME). Main thread only.
class Logger {
public:
    static void log(const std::string& text);
};

}  // namespace vexelLib
