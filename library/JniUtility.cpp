/*
 * Runs static Java methods over JNI and turns their results into C++ values. Each call, directly
 * or through another overload, builds one StaticCall from a signature that must match the Java
 * method exactly, checks found(), makes its Java strings, makes the call and then clears a pending
 * exception. That order matters: the environment, class and method id are used only after a
 * successful look-up, and a result is used only after the exception check. No state is kept
 * between calls.
 */
#include "library/JniUtility.h"

#include <vector>

#include "platform/jni/JniHelper.h"

namespace vexelLib {

namespace {

constexpr char STRING[] = "Ljava/lang/String;";

// Building a std::string from a null pointer is undefined, so null is turned into the empty text
// before a string is made from it.
std::string textOf(const char* text) { return text ? std::string(text) : std::string(); }

// One static call: the look-up, the Java strings made for it and, when it leaves scope,
// the release of every local reference (strings, result, class).
class StaticCall {
public:
    // A null class or method name stops before the look-up and leaves found() false, just as a
    // failed look-up does.
    StaticCall(const char* cls, const char* method, const std::string& signature)
        : _found(cls && method &&
                 engine::JniHelper::getStaticMethodInfo(_info, cls, method, signature.c_str())) {}
    // Local references are otherwise freed only when native code returns to Java, so many calls in
    // one native run could fill the limited reference table. After a failed look-up there is
    // nothing to release.
    ~StaticCall() {
        if (!_found) return;
        for (jobject ref : _refs) _info.env->DeleteLocalRef(ref);
        _info.env->DeleteLocalRef(_info.classID);
    }
    // A copy would delete the same local references a second time.
    StaticCall(const StaticCall&) = delete;
    StaticCall& operator=(const StaticCall&) = delete;

    // The accessors below, and text(), may be used only when this is true.
    bool found() const { return _found; }
    JNIEnv* env() const { return _info.env; }
    jclass cls() const { return _info.classID; }
    jmethodID id() const { return _info.methodID; }

    // Needs found(). The reference stays owned by this object: callers pass it to the Java call
    // and must neither delete it nor keep it longer than the StaticCall.
    jstring text(const std::string& value) {
        jstring s = _info.env->NewStringUTF(value.c_str());
        _refs.push_back(s);
        return s;
    }
    // Clears an exception the method threw; true when there was one.
    bool threw() {
        // While an exception is pending, most JNI functions must not be called, so this runs right
        // after the Java call.
        if (!_info.env->ExceptionCheck()) return false;
        _info.env->ExceptionClear();
        return true;
    }
    // The returned String as UTF-8 (released with the others), or the default when the
    // call threw or gave null.
    std::string result(jobject returned, const std::string& defaultValue) {
        // Stored before the checks, so the early return below still releases it.
        if (returned) _refs.push_back(returned);
        // threw() has to stand first: a method that throws usually gives null too, and testing
        // null first would skip the clearing.
        if (threw() || !returned) return defaultValue;
        return engine::JniHelper::jstring2string(static_cast<jstring>(returned));
    }

private:
    engine::JniMethodInfo _info;
    // Members are initialised in declaration order, so _info must stay above _found, whose
    // initialiser fills it.
    bool _found;
    std::vector<jobject> _refs;
};

// The common end of the four two-text overloads; null pointers have become empty texts by the time
// they get here.
void callTexts(const char* cls, const char* method, const std::string& text1,
               const std::string& text2) {
    StaticCall call(cls, method, std::string("(") + STRING + STRING + ")V");
    if (!call.found()) return;
    jstring a = call.text(text1);
    jstring b = call.text(text2);
    call.env()->CallStaticVoidMethod(call.cls(), call.id(), a, b);
    // There is no result to replace, so the answer is ignored and only the clearing counts.
    call.threw();
}

}  // namespace

void JniUtility::callMethod(const char* cls, const char* method) {
    StaticCall call(cls, method, "()V");
    if (!call.found()) return;
    call.env()->CallStaticVoidMethod(call.cls(), call.id());
    call.threw();
}

void JniUtility::callMethod(const char* cls, const char* method, bool flag) {
    StaticCall call(cls, method, "(Z)V");
    if (!call.found()) return;
    call.env()->CallStaticVoidMethod(call.cls(), call.id(), static_cast<jboolean>(flag));
    call.threw();
}

void JniUtility::callMethod(const char* cls, const char* method, const std::string& text) {
    StaticCall call(cls, method, std::string("(") + STRING + ")V");
    if (!call.found()) return;
    jstring s = call.text(text);
    call.env()->CallStaticVoidMethod(call.cls(), call.id(), s);
    call.threw();
}

void JniUtility::callMethod(const char* cls, const char* method, const char* text) {
    // textOf gives a std::string, so this picks the string overload and does not call itself.
    callMethod(cls, method, textOf(text));
}

void JniUtility::callMethod(const char* cls, const char* method, const std::string& text1,
                            const std::string& text2) {
    callTexts(cls, method, text1, text2);
}

void JniUtility::callMethod(const char* cls, const char* method, const char* text1,
                            const char* text2) {
    callTexts(cls, method, textOf(text1), textOf(text2));
}

void JniUtility::callMethod(const char* cls, const char* method, const std::string& text1,
                            const char* text2) {
    callTexts(cls, method, text1, textOf(text2));
}

void JniUtility::callMethod(const char* cls, const char* method, const char* text1,
                            const std::string& text2) {
    callTexts(cls, method, textOf(text1), text2);
}

void JniUtility::callMethod(const char* cls, const char* method, const std::string& text1,
                            const std::string& text2, const std::string& text3) {
    StaticCall call(cls, method, std::string("(") + STRING + STRING + STRING + ")V");
    if (!call.found()) return;
    jstring a = call.text(text1);
    jstring b = call.text(text2);
    jstring c = call.text(text3);
    call.env()->CallStaticVoidMethod(call.cls(), call.id(), a, b, c);
    call.threw();
}

void JniUtility::callMethod(const char* cls, const char* method, const std::string& text,
                            long long value) {
    StaticCall call(cls, method, std::string("(") + STRING + "J)V");
    if (!call.found()) return;
    jstring s = call.text(text);
    // Varargs are not converted to the Java parameter's type, so the argument must already have
    // the 64-bit width that J reads.
    call.env()->CallStaticVoidMethod(call.cls(), call.id(), s, static_cast<jlong>(value));
    call.threw();
}

void JniUtility::callMethod(const char* cls, const char* method, const std::string& text,
                            bool flag) {
    StaticCall call(cls, method, std::string("(") + STRING + "Z)V");
    if (!call.found()) return;
    jstring s = call.text(text);
    call.env()->CallStaticVoidMethod(call.cls(), call.id(), s, static_cast<jboolean>(flag));
    call.threw();
}

void JniUtility::callMethod(const char* cls, const char* method, float value) {
    StaticCall call(cls, method, "(F)V");
    if (!call.found()) return;
    // A float travels through C varargs as a double, as JNI expects.
    call.env()->CallStaticVoidMethod(call.cls(), call.id(), static_cast<double>(value));
    call.threw();
}

std::string JniUtility::callMethodString(const char* cls, const char* method,
                                         const std::string& defaultValue) {
    StaticCall call(cls, method, std::string("()") + STRING);
    if (!call.found()) return defaultValue;
    // The Java call is an argument, so it has finished before result() looks for an exception. The
    // text is copied into the returned std::string before the destructor frees the Java string.
    return call.result(call.env()->CallStaticObjectMethod(call.cls(), call.id()), defaultValue);
}

std::string JniUtility::callMethodString(const char* cls, const char* method,
                                         const std::string& arg, const std::string& defaultValue) {
    StaticCall call(cls, method, std::string("(") + STRING + ")" + STRING);
    if (!call.found()) return defaultValue;
    jstring s = call.text(arg);
    return call.result(call.env()->CallStaticObjectMethod(call.cls(), call.id(), s), defaultValue);
}

int JniUtility::callMethodInt(const char* cls, const char* method, int defaultValue) {
    StaticCall call(cls, method, "()I");
    if (!call.found()) return defaultValue;
    const jint value = call.env()->CallStaticIntMethod(call.cls(), call.id());
    // After a throw the returned number means nothing, so the check decides which value is given
    // back.
    return call.threw() ? defaultValue : static_cast<int>(value);
}

long long JniUtility::callMethodLong(const char* cls, const char* method, long long defaultValue) {
    StaticCall call(cls, method, "()J");
    if (!call.found()) return defaultValue;
    const jlong value = call.env()->CallStaticLongMethod(call.cls(), call.id());
    return call.threw() ? defaultValue : static_cast<long long>(value);
}

bool JniUtility::callMethodBool(const char* cls, const char* method, bool defaultValue) {
    StaticCall call(cls, method, "()Z");
    if (!call.found()) return defaultValue;
    const jboolean value = call.env()->CallStaticBooleanMethod(call.cls(), call.id());
    // Comparing with JNI_FALSE turns the Java boolean byte into a C++ bool.
    return call.threw() ? defaultValue : value != JNI_FALSE;
}

}  // namespace vexelLib
