/*
 * Asks the host's Java class for the digest through JniUtility and returns the answer unchanged.
 */
#include "library/EncryptionUtility.h"

#include "library/HostClasses.h"
#include "library/JniUtility.h"

namespace vexelLib {

std::string EncryptionUtility::getMD5(const std::string&) {
    return JniUtility::callMethodString(ENCRYPTION_UTILITY_CLASS_NAME, "getMD5", "");
}

}  // namespace vexelLib
