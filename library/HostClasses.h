#pragma once

// The Java classes the game calls over JNI. The host activity's path is ours and must
// match the one the host registers (and the natives' JNI names in HostNatives.h).
namespace vexelLib {

constexpr const char SOCIAL_SHARE_CLASS_NAME[] = "jp/vexel/tessaroll/AppActivity";
constexpr const char SYSTEM_UTILITY_CLASS_NAME[] = "jp/vexel/system/SystemUtility";
constexpr const char ENCRYPTION_UTILITY_CLASS_NAME[] = "jp/vexel/encryption/EncryptionUtility";
constexpr const char LOGGER_CLASS_NAME[] = "jp/vexel/debug/Logger";

}  // namespace vexelLib
