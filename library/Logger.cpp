/*
 * Forwards each text to the Java logger's "log" method through JniUtility.
 */
#include "library/Logger.h"

#include "library/HostClasses.h"
#include "library/JniUtility.h"

namespace vexelLib {

void Logger::log(const std::string& text) {
    JniUtility::callMethod(LOGGER_CLASS_NAME, "log", text);
}

}  // namespace vexelLib
