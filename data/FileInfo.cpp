/*
 * Joins a file's name to its local folder or base address, which an empty name would otherwise
 * yield bare.
 */
#include "data/FileInfo.h"

#include "platform/engine/files/FileUtils.h"

namespace murex {

std::string FileInfo::getLocalPath() const {
    if (fileName.empty()) return "";
    return engine::FileUtils::getInstance()->getWritablePath() + "Downloads/" + fileName;
}

std::string FileInfo::getRemotePath() const {
    if (fileName.empty()) return "";
    return baseUrl + fileName;
}

}  // namespace murex
