/*
 * Wraps the calling thread's JNIEnv for static-method look-ups and for copying Java strings into
 * C++ ones.
 */
#include "platform/jni/JniHelper.h"

#include "platform/jni/JavaSide.h"

namespace engine {

JNIEnv* JniHelper::getEnv() { return JavaSide::getInstance().getEnv(); }

bool JniHelper::getStaticMethodInfo(JniMethodInfo& methodInfo, const char* className,
                                    const char* methodName, const char* paramCode) {
    if (!className || !methodName || !paramCode) return false;
    JNIEnv* env = getEnv();
    jclass classID = env->FindClass(className);
    if (!classID) {
        // The failed look-up left an exception pending, which would make later JNI calls on this
        // thread fail.
        env->ExceptionClear();
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, paramCode);
    if (!methodID) {
        env->ExceptionClear();
        env->DeleteLocalRef(classID);
        return false;
    }
    // Filled only after both look-ups succeed, so a false result leaves the caller's struct
    // untouched.
    methodInfo.env = env;
    methodInfo.classID = classID;
    methodInfo.methodID = methodID;
    return true;
}

std::string JniHelper::jstring2string(jstring str) {
    if (!str) return {};
    JNIEnv* env = getEnv();
    const char* chars = env->GetStringUTFChars(str, nullptr);
    if (!chars) return {};
    // Copied before the release, after which chars must not be read.
    std::string text(chars);
    env->ReleaseStringUTFChars(str, chars);
    return text;
}

}  // namespace engine
