#pragma once

#include "platform/jni/jni.h"

namespace engine {

// The Java classes the game calls. The host activity's path is ours; the game's
// SOCIAL_SHARE_CLASS_NAME must hold the same text.
constexpr const char HOST_ACTIVITY_CLASS_PATH[] = "jp/vexel/tessaroll/AppActivity";
constexpr const char SYSTEM_UTILITY_CLASS_PATH[] = "jp/vexel/system/SystemUtility";
constexpr const char ENCRYPTION_UTILITY_CLASS_PATH[] = "jp/vexel/encryption/EncryptionUtility";
constexpr const char LOGGER_CLASS_PATH[] = "jp/vexel/debug/Logger";

// A native method the host activity declares.
struct HostNativeMethod {
    const char* name;
    const char* signature;
};

// The game defines these as Java_jp_vexel_tessaroll_AppActivity_<name>.
constexpr HostNativeMethod NATIVE_INIT_CRICKET{"initCricket", "(Landroid/content/Context;)V"};
constexpr HostNativeMethod NATIVE_TWITTER_POST_CALLBACK{"twitterPostCallback", "(Z)V"};
constexpr HostNativeMethod NATIVE_ON_FIREBASE_AUTH_COMPLETE{"onFirebaseAuthComplete", "(Z)V"};
constexpr HostNativeMethod NATIVE_ON_UPLOAD_FILE_COMPLETE{"onUploadFileComplete",
                                                          "(ILjava/lang/String;)V"};
constexpr HostNativeMethod NATIVE_ON_DOWNLOAD_FILE_COMPLETE{"onDownloadFileComplete",
                                                            "(ILjava/lang/String;)V"};

// The game's native entry points, handed to the Java side by the host (null: not
// defined yet; the Java side then logs the answer as missing and drops it).
struct HostNatives {
    void (*initCricket)(JNIEnv*, jclass, jobject context) = nullptr;
    void (*twitterPostCallback)(JNIEnv*, jclass, jboolean result) = nullptr;
    void (*onFirebaseAuthComplete)(JNIEnv*, jclass, jboolean signedIn) = nullptr;
    void (*onUploadFileComplete)(JNIEnv*, jclass, jint code, jstring message) = nullptr;
    void (*onDownloadFileComplete)(JNIEnv*, jclass, jint code, jstring message) = nullptr;
};

}  // namespace engine
