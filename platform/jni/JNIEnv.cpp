/*
 * Implements the JNI calls as a thin checking layer over the JavaSide singleton. Local references
 * and the pending exception live in this environment's State, while methods, natives, logs and
 * character buffers belong to JavaSide. A static call passes from its variadic form to its V form
 * and on to JavaSide::_callStatic, and the JavaValue that comes back is turned into a JNI type
 * here. Misuse is recorded as a fault, and a failed class or method lookup also leaves an
 * exception pending until it is cleared.
 */
#include "platform/jni/JavaSide.h"
#include "platform/jni/JniEnvState.h"
#include "platform/jni/jni.h"

using engine::JavaClassObject;
using engine::JavaSide;
using engine::JavaStringObject;
using engine::JavaValue;
using engine::JniCall;
using Type = engine::JniSignature::Type;

namespace {

// Building a std::string from a null pointer is undefined, so null names are spelled out for the
// log and fault texts.
std::string _text(const char* s) { return s ? s : "null"; }

}  // namespace

JNIEnv::JNIEnv() : _state(std::make_unique<State>()) {}
// Defined where JniEnvState.h has made State complete, which unique_ptr needs in order to delete
// it.
JNIEnv::~JNIEnv() = default;

jclass JNIEnv::FindClass(const char* classPath) {
    JavaSide& side = JavaSide::getInstance();
    // A pending exception is only reported; the lookup still runs, and a miss below replaces the
    // earlier exception text.
    if (!_state->pendingException.empty()) side._fault("FindClass with a pending exception");
    if (!classPath || !side.hasClass(classPath)) {
        _state->pendingException = "java/lang/NoClassDefFoundError: " + _text(classPath);
        JniCall call;
        call.kind = JniCall::Kind::Missing;
        call.classPath = _text(classPath);
        call.thread = std::this_thread::get_id();
        side._log(std::move(call));
        return nullptr;
    }
    // Two lookups of one class give two separate references, and each has to be deleted on its
    // own.
    return _state->add(std::make_unique<JavaClassObject>(classPath));
}

jmethodID JNIEnv::GetStaticMethodID(jclass clazz, const char* name, const char* signature) {
    JavaSide& side = JavaSide::getInstance();
    if (!_state->pendingException.empty())
        side._fault("GetStaticMethodID with a pending exception");
    // Gives null for a reference that is not a live class on this thread. That case is a fault
    // without a pending exception, unlike an unknown method, which raises NoSuchMethodError.
    const auto* cls = _state->as<JavaClassObject>(clazz);
    if (!cls) {
        side._fault("GetStaticMethodID with a class reference that is not live on this thread");
        return nullptr;
    }
    const JavaSide::Method* method =
        name && signature ? side._findMethod(cls->classPath, name, signature) : nullptr;
    if (!method) {
        // For name "foo" and signature "(I)V" the text is "java/lang/NoSuchMethodError: foo(I)V".
        _state->pendingException = "java/lang/NoSuchMethodError: " + _text(name) + _text(signature);
        JniCall call;
        call.kind = JniCall::Kind::Missing;
        call.classPath = cls->classPath;
        call.method = _text(name);
        call.signature = _text(signature);
        call.thread = std::this_thread::get_id();
        side._log(std::move(call));
        return nullptr;
    }
    // The ID is the address of JavaSide's own Method entry. _callStatic looks the address up among
    // the known IDs before reading through it.
    return reinterpret_cast<jmethodID>(const_cast<JavaSide::Method*>(method));
}

// Registers entries in order and stops at the first refusal without undoing earlier ones: if the
// second of three is refused, the first stays registered and the third is not tried.
jint JNIEnv::RegisterNatives(jclass clazz, const JNINativeMethod* methods, jint count) {
    JavaSide& side = JavaSide::getInstance();
    const auto* cls = _state->as<JavaClassObject>(clazz);
    if (!cls || (count > 0 && !methods)) {
        side._fault("RegisterNatives with a dead class reference or no methods");
        return JNI_ERR;
    }
    for (jint i = 0; i < count; ++i) {
        const JNINativeMethod& m = methods[i];
        if (!m.name || !m.signature ||
            !side.registerNative(cls->classPath, m.name, m.signature, m.fnPtr)) {
            side._fault("RegisterNatives refused " + cls->classPath + "." + _text(m.name) +
                        _text(m.signature));
            return JNI_ERR;
        }
    }
    return JNI_OK;
}

jstring JNIEnv::NewStringUTF(const char* utf8) {
    if (!_state->pendingException.empty())
        JavaSide::getInstance()._fault("NewStringUTF with a pending exception");
    // Null in, null out: no reference is created and no exception raised.
    if (!utf8) return nullptr;
    return _state->add(std::make_unique<JavaStringObject>(utf8));
}

jsize JNIEnv::GetStringUTFLength(jstring str) {
    const auto* s = _state->as<JavaStringObject>(str);
    if (!s) {
        JavaSide::getInstance()._fault(
            "GetStringUTFLength of a string that is not live on this thread");
        return 0;
    }
    // Counts UTF-8 bytes without the terminator, so a single "é" gives 2.
    return static_cast<jsize>(s->utf8.size());
}

const char* JNIEnv::GetStringUTFChars(jstring str, jboolean* isCopy) {
    const auto* s = _state->as<JavaStringObject>(str);
    if (!s) {
        JavaSide::getInstance()._fault(
            "GetStringUTFChars of a string that is not live on this thread");
        return nullptr;
    }
    // The characters are copied on every call, so the caller has to release each pointer it gets,
    // even for the same string.
    if (isCopy) *isCopy = JNI_TRUE;
    return JavaSide::getInstance()._newChars(s->utf8);
}

// The buffer is found by its address alone, so the string reference may already be deleted by now.
void JNIEnv::ReleaseStringUTFChars(jstring, const char* chars) {
    if (!JavaSide::getInstance()._releaseChars(chars))
        JavaSide::getInstance()._fault(
            "ReleaseStringUTFChars of characters not obtained or already released");
}

void JNIEnv::DeleteLocalRef(jobject ref) {
    if (!ref) return;
    // Deleting the same reference twice lands here the second time.
    if (!_state->remove(ref))
        JavaSide::getInstance()._fault(
            "DeleteLocalRef of a reference that is not live on this thread");
}

jboolean JNIEnv::ExceptionCheck() {
    return _state->pendingException.empty() ? JNI_FALSE : JNI_TRUE;
}

void JNIEnv::ExceptionClear() { _state->pendingException.clear(); }

// Also clears the exception, so a following ExceptionCheck answers false.
void JNIEnv::ExceptionDescribe() {
    if (_state->pendingException.empty()) return;
    JavaSide::getInstance()._fault("exception: " + _state->pendingException);
    _state->pendingException.clear();
}

void JNIEnv::CallStaticVoidMethodV(jclass clazz, jmethodID method, va_list args) {
    JavaSide::getInstance()._callStatic(this, clazz, method, Type::Void, args);
}

jobject JNIEnv::CallStaticObjectMethodV(jclass clazz, jmethodID method, va_list args) {
    const JavaValue r =
        JavaSide::getInstance()._callStatic(this, clazz, method, Type::Object, args);
    const auto* s = std::get_if<std::string>(&r);
    // Null can mean a null Java string, a thrown exception or a rejected call; ExceptionCheck
    // tells the thrown case apart.
    return s ? _state->add(std::make_unique<JavaStringObject>(*s)) : nullptr;
}

jboolean JNIEnv::CallStaticBooleanMethodV(jclass clazz, jmethodID method, va_list args) {
    const JavaValue r =
        JavaSide::getInstance()._callStatic(this, clazz, method, Type::Boolean, args);
    return engine::javaBool(r) ? JNI_TRUE : JNI_FALSE;
}

jint JNIEnv::CallStaticIntMethodV(jclass clazz, jmethodID method, va_list args) {
    return engine::javaInt(
        JavaSide::getInstance()._callStatic(this, clazz, method, Type::Int, args));
}

jlong JNIEnv::CallStaticLongMethodV(jclass clazz, jmethodID method, va_list args) {
    const JavaValue r = JavaSide::getInstance()._callStatic(this, clazz, method, Type::Long, args);
    // _callStatic has already widened a 32-bit handler result, so anything but int64 here comes
    // from a rejected or throwing call and becomes 0.
    const auto* l = std::get_if<std::int64_t>(&r);
    return l ? *l : 0;
}

jfloat JNIEnv::CallStaticFloatMethodV(jclass clazz, jmethodID method, va_list args) {
    const JavaValue r = JavaSide::getInstance()._callStatic(this, clazz, method, Type::Float, args);
    const auto* f = std::get_if<float>(&r);
    return f ? *f : 0.0f;
}

// The result is held in r so that va_end runs before returning. Name##V pastes the suffix:
// CallStaticIntMethod forwards to CallStaticIntMethodV.
#define GAME_JNI_VARIADIC(Result, Name)                        \
    Result JNIEnv::Name(jclass clazz, jmethodID method, ...) { \
        va_list args;                                          \
        va_start(args, method);                                \
        Result r = Name##V(clazz, method, args);               \
        va_end(args);                                          \
        return r;                                              \
    }

GAME_JNI_VARIADIC(jobject, CallStaticObjectMethod)
GAME_JNI_VARIADIC(jboolean, CallStaticBooleanMethod)
GAME_JNI_VARIADIC(jint, CallStaticIntMethod)
GAME_JNI_VARIADIC(jlong, CallStaticLongMethod)
GAME_JNI_VARIADIC(jfloat, CallStaticFloatMethod)
#undef GAME_JNI_VARIADIC

void JNIEnv::CallStaticVoidMethod(jclass clazz, jmethodID method, ...) {
    // Written by hand because the macro would have to declare a variable of type void.
    va_list args;
    va_start(args, method);
    CallStaticVoidMethodV(clazz, method, args);
    va_end(args);
}
