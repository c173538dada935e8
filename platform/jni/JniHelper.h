#pragma once

#include <string>

#include "platform/jni/jni.h"

namespace engine {

// What a successful static-method look-up gives. classID is a local reference that
// the caller releases with env->DeleteLocalRef once the call is made.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The engine's JNI helper. Any thread; each thread gets its own JNIEnv.
class JniHelper {
public:
    // The calling thread's JNIEnv (attached on first use).
    static JNIEnv* getEnv();
    // Looks up a static method. False, with no reference left behind and no exception
    // pending, when the class or the method (with that exact signature) is missing.
    static bool getStaticMethodInfo(JniMethodInfo& methodInfo, const char* className,
                                    const char* methodName, const char* paramCode);
    // The UTF-8 text of a Java string; the empty text for null. Does not release str.
    static std::string jstring2string(jstring str);
};

}  // namespace engine
