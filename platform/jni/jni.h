#pragma once

// Our own small JNI: the names the game's bridges use, served by the simulated Java
// side (platform/jni/JavaSide.h). Each thread has its own JNIEnv, owned by the Java
// side (get it with engine::JniHelper::getEnv()); a JNIEnv may be used only on its
// own thread, and so may the local references it hands out.

#include <cstdarg>
#include <cstdint>
#include <memory>

using jboolean = std::uint8_t;
using jbyte = std::int8_t;
using jchar = std::uint16_t;
using jshort = std::int16_t;
using jint = std::int32_t;
using jlong = std::int64_t;
using jfloat = float;
using jdouble = double;
using jsize = jint;

#define JNI_FALSE 0
#define JNI_TRUE 1
#define JNI_OK 0
#define JNI_ERR (-1)

// Native entry points the Java side calls: `extern "C" JNIEXPORT void JNICALL
// Java_<class path with '_'>_<method>(JNIEnv*, jclass, ...)`.
#define JNIEXPORT __attribute__((visibility("default")))
#define JNICALL

// Java objects are opaque to native code; the Java side derives its own kinds.
class _jobject {
public:
    virtual ~_jobject() = default;
};
class _jclass : public _jobject {};
class _jstring : public _jobject {};
struct _jmethodID;

using jobject = _jobject*;
using jclass = _jclass*;
using jstring = _jstring*;
using jmethodID = _jmethodID*;

// One native method to bind with RegisterNatives; fnPtr points to a function of the
// JNI shape the signature gives (JNIEnv*, jclass, then the parameters).
struct JNINativeMethod {
    const char* name;
    const char* signature;
    void* fnPtr;
};

namespace engine {
class JavaSide;
}

// Misuse (a dead reference, a wrong kind of call, a call while an exception is
// pending) never crashes: the call does nothing or gives 0/null and the Java side
// records a fault (JavaSide::faults()).
class JNIEnv {
public:
    JNIEnv(const JNIEnv&) = delete;
    JNIEnv& operator=(const JNIEnv&) = delete;
    ~JNIEnv();

    // A new local reference to the class, or null with a pending NoClassDefFoundError
    // when the Java side has no method registered under that class path.
    jclass FindClass(const char* classPath);
    // Null with a pending NoSuchMethodError when (class, name, signature) is unregistered.
    jmethodID GetStaticMethodID(jclass clazz, const char* name, const char* signature);
    // Registers native entry points on the class; JNI_ERR when a signature has a
    // shape the Java side cannot call (see JavaSide::registerNative).
    jint RegisterNatives(jclass clazz, const JNINativeMethod* methods, jint count);

    // A new local reference; null for a null text.
    jstring NewStringUTF(const char* utf8);
    jsize GetStringUTFLength(jstring str);
    // A copy that must go back through ReleaseStringUTFChars; null for a dead reference.
    const char* GetStringUTFChars(jstring str, jboolean* isCopy);
    void ReleaseStringUTFChars(jstring str, const char* chars);
    // Null is ignored.
    void DeleteLocalRef(jobject ref);

    jboolean ExceptionCheck();
    void ExceptionClear();
    // Writes the pending exception to the fault log and clears it.
    void ExceptionDescribe();

    // Static calls: the parameters follow as C varargs in the order of the method's
    // signature (jboolean, jint, jfloat promoted as usual; jlong; jstring).
    void CallStaticVoidMethod(jclass clazz, jmethodID method, ...);
    jobject CallStaticObjectMethod(jclass clazz, jmethodID method, ...);
    jboolean CallStaticBooleanMethod(jclass clazz, jmethodID method, ...);
    jint CallStaticIntMethod(jclass clazz, jmethodID method, ...);
    jlong CallStaticLongMethod(jclass clazz, jmethodID method, ...);
    jfloat CallStaticFloatMethod(jclass clazz, jmethodID method, ...);
    void CallStaticVoidMethodV(jclass clazz, jmethodID method, va_list args);
    jobject CallStaticObjectMethodV(jclass clazz, jmethodID method, va_list args);
    jboolean CallStaticBooleanMethodV(jclass clazz, jmethodID method, va_list args);
    jint CallStaticIntMethodV(jclass clazz, jmethodID method, va_list args);
    jlong CallStaticLongMethodV(jclass clazz, jmethodID method, va_list args);
    jfloat CallStaticFloatMethodV(jclass clazz, jmethodID method, va_list args);

private:
    friend class engine::JavaSide;
    struct State;
    JNIEnv();
    std::unique_ptr<State> _state;
};
