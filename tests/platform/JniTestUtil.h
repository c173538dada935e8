/*
 * Makes a static Java call in one line, with the JNI signature settled by which function or
 * overload is chosen. Void calls do nothing when the look-up fails; the others then give the
 * caller's fallback. The fallback covers that case alone: once a method is found, whatever it
 * answers is converted and returned. The class reference from the look-up and any strings made for
 * the call are deleted before returning.
 */
#pragma once

// Calls made the way the game's bridge helpers make them: look up, turn texts into
// Java strings, call, convert the result, release every reference.

#include <string>

#include "platform/jni/JniHelper.h"
#include "tests/platform/TempDir.h"

namespace jnitest {

// A wrong name or signature is skipped without a word; it shows up only as a missing entry in the
// JavaSide call log.
inline void callVoid(const char* cls, const char* method) {
    engine::JniMethodInfo t;
    if (!engine::JniHelper::getStaticMethodInfo(t, cls, method, "()V")) return;
    t.env->CallStaticVoidMethod(t.classID, t.methodID);
    t.env->DeleteLocalRef(t.classID);
}

// Named apart: a string literal would otherwise pick a bool overload.
inline void callVoidFlag(const char* cls, const char* method, bool flag) {
    engine::JniMethodInfo t;
    if (!engine::JniHelper::getStaticMethodInfo(t, cls, method, "(Z)V")) return;
    t.env->CallStaticVoidMethod(t.classID, t.methodID, static_cast<jboolean>(flag));
    t.env->DeleteLocalRef(t.classID);
}

inline void callVoid(const char* cls, const char* method, const std::string& a) {
    engine::JniMethodInfo t;
    if (!engine::JniHelper::getStaticMethodInfo(t, cls, method, "(Ljava/lang/String;)V")) return;
    // Goes through c_str(), so a text ends at its first zero byte.
    jstring ja = t.env->NewStringUTF(a.c_str());
    t.env->CallStaticVoidMethod(t.classID, t.methodID, ja);
    // JNI frees local references when a native method returns to Java. A caller in plain C++ has
    // no such return, so they are deleted by hand.
    t.env->DeleteLocalRef(ja);
    t.env->DeleteLocalRef(t.classID);
}

inline void callVoid(const char* cls, const char* method, const std::string& a,
                     const std::string& b) {
    engine::JniMethodInfo t;
    if (!engine::JniHelper::getStaticMethodInfo(t, cls, method,
                                                "(Ljava/lang/String;Ljava/lang/String;)V"))
        return;
    jstring ja = t.env->NewStringUTF(a.c_str());
    // An empty text still crosses as a string, not as null.
    jstring jb = t.env->NewStringUTF(b.c_str());
    t.env->CallStaticVoidMethod(t.classID, t.methodID, ja, jb);
    t.env->DeleteLocalRef(ja);
    t.env->DeleteLocalRef(jb);
    t.env->DeleteLocalRef(t.classID);
}

inline void callVoid(const char* cls, const char* method, const std::string& a,
                     const std::string& b, const std::string& c) {
    engine::JniMethodInfo t;
    if (!engine::JniHelper::getStaticMethodInfo(
            t, cls, method, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"))
        return;
    jstring ja = t.env->NewStringUTF(a.c_str());
    jstring jb = t.env->NewStringUTF(b.c_str());
    jstring jc = t.env->NewStringUTF(c.c_str());
    t.env->CallStaticVoidMethod(t.classID, t.methodID, ja, jb, jc);
    t.env->DeleteLocalRef(ja);
    t.env->DeleteLocalRef(jb);
    t.env->DeleteLocalRef(jc);
    t.env->DeleteLocalRef(t.classID);
}

// The third argument is the fallback here, but the text to send in the four-argument overload
// below.
inline std::string callString(const char* cls, const char* method, const std::string& fallback) {
    engine::JniMethodInfo t;
    if (!engine::JniHelper::getStaticMethodInfo(t, cls, method, "()Ljava/lang/String;"))
        return fallback;
    auto ret = static_cast<jstring>(t.env->CallStaticObjectMethod(t.classID, t.methodID));
    // Copied out while ret is alive; the copy doesn't depend on the reference deleted next.
    std::string text = engine::JniHelper::jstring2string(ret);
    t.env->DeleteLocalRef(ret);
    t.env->DeleteLocalRef(t.classID);
    return text;
}

inline std::string callString(const char* cls, const char* method, const std::string& arg,
                              const std::string& fallback) {
    engine::JniMethodInfo t;
    if (!engine::JniHelper::getStaticMethodInfo(t, cls, method,
                                                "(Ljava/lang/String;)Ljava/lang/String;"))
        return fallback;
    jstring ja = t.env->NewStringUTF(arg.c_str());
    auto ret = static_cast<jstring>(t.env->CallStaticObjectMethod(t.classID, t.methodID, ja));
    std::string text = engine::JniHelper::jstring2string(ret);
    t.env->DeleteLocalRef(ja);
    t.env->DeleteLocalRef(ret);
    t.env->DeleteLocalRef(t.classID);
    return text;
}

inline int callInt(const char* cls, const char* method, int fallback) {
    engine::JniMethodInfo t;
    if (!engine::JniHelper::getStaticMethodInfo(t, cls, method, "()I")) return fallback;
    // A method that raises an exception gives 0 here, not the fallback, and leaves the exception
    // pending.
    const int r = t.env->CallStaticIntMethod(t.classID, t.methodID);
    t.env->DeleteLocalRef(t.classID);
    return r;
}

inline bool callBool(const char* cls, const char* method, bool fallback) {
    engine::JniMethodInfo t;
    if (!engine::JniHelper::getStaticMethodInfo(t, cls, method, "()Z")) return fallback;
    // A jboolean is a byte, so it is compared with JNI_FALSE: a nonzero value counts as true.
    const bool r = t.env->CallStaticBooleanMethod(t.classID, t.methodID) != JNI_FALSE;
    t.env->DeleteLocalRef(t.classID);
    return r;
}

using platformtest::readFile;
using platformtest::TempDir;
using platformtest::writeFile;

}  // namespace jnitest
