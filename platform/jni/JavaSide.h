#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/jni/JavaValue.h"
#include "platform/jni/JniSignature.h"
#include "platform/jni/jni.h"

namespace engine {

// A static Java method played by C++: it receives the arguments parsed by the
// signature and returns the result (std::monostate for void or a null String).
// Runs on the thread that makes the JNI call.
using JavaMethod = std::function<JavaValue(const JavaArgs& args)>;

// One entry of the call log.
struct JniCall {
    enum class Kind {
        Java,     // native code called a static Java method
        Native,   // the Java side called a native entry point
        Missing,  // a look-up or native call found nothing (class, method or native)
    };
    Kind kind = Kind::Java;
    std::string classPath;
    std::string method;  // empty when the class itself was missing
    std::string signature;
    JavaArgs args;
    JavaValue result;
    std::thread::id thread;

    // One line for logs, without the thread (deterministic):
    // call jp/vexel/system/SystemUtility.getMD5(Ljava/lang/String;)Ljava/lang/String; ("/a") ->
    // "..."
    std::string describe() const;
};

// The simulated Java side behind JNIEnv: a registry of static methods by (class path,
// name, signature), the native entry points the Java side can call, one JNIEnv per
// thread, the count of live local references, and a log of every call. Process-wide
// (it stands for the Java VM); every member is thread-safe. Handlers and natives run
// without any lock held, so they may call back into JNI.
class JavaSide {
public:
    static JavaSide& getInstance();

    // --- Java methods ---
    // Registers or replaces the handler. Parameters may be Z, I, J, F, D and String;
    // results those or V. False (nothing registered) for any other signature or an
    // empty handler. A replaced handler keeps its jmethodID.
    bool registerMethod(const std::string& classPath, const std::string& name,
                        const std::string& signature, JavaMethod handler);
    // Later look-ups fail; calls through an ID obtained before give 0/null and a fault.
    void unregisterMethod(const std::string& classPath, const std::string& name,
                          const std::string& signature);
    bool hasMethod(const std::string& classPath, const std::string& name,
                   const std::string& signature) const;
    // A class exists while it has a registered method or native.
    bool hasClass(const std::string& classPath) const;
    // Inside a handler only: the JNI call returns 0/null and leaves the exception
    // pending on the caller's JNIEnv. Elsewhere it only records a fault.
    static void throwException(const std::string& exceptionClass, const std::string& message);

    // --- Native entry points ---
    // fn must have the JNI shape of the signature: void fn(JNIEnv*, jclass, params...).
    // Up to three parameters of Z, I, J, F, String or another object type; result V.
    // False for any other signature or a null fn.
    bool registerNative(const std::string& classPath, const std::string& name,
                        const std::string& signature, void* fn);
    void unregisterNative(const std::string& classPath, const std::string& name,
                          const std::string& signature);
    bool hasNative(const std::string& classPath, const std::string& name,
                   const std::string& signature) const;
    // Calls the native on the calling thread, as a Java thread would: Z takes bool, I
    // int32_t, J int64_t, F float, String a std::string (monostate passes null); any
    // other object parameter receives a fresh object of that class. Local references
    // the call creates are released when it returns, as a real JNI frame does. False
    // when no such native is registered or the arguments do not fit (logged).
    bool callNative(const std::string& classPath, const std::string& name,
                    const std::string& signature, const JavaArgs& args);

    // The calling thread's JNIEnv, created on first use and destroyed with the thread.
    JNIEnv* getEnv();

    // --- Inspection (tests, host log) ---
    // Live local references of the calling thread's JNIEnv.
    int liveLocalRefs();
    // GetStringUTFChars results not yet released, over all threads.
    int outstandingStringChars() const;
    std::vector<JniCall> callLog() const;
    std::vector<JniCall> takeCallLog();
    void clearCallLog();
    // JNI misuse seen so far (dead references, wrong call kinds, unreleased frames...).
    std::vector<std::string> faults() const;
    void clearFaults();
    // Forgets every method and native, the log and the faults (hosts and tests
    // starting over). IDs handed out before stay safe to pass: they give faults.
    void reset();

private:
    friend class ::JNIEnv;

    struct Method {
        std::string classPath;
        std::string name;
        std::string signature;
        JniSignature parsed;
        JavaMethod handler;
        bool registered = false;
    };
    struct Native {
        JniSignature parsed;
        void* fn = nullptr;
    };
    using Key = std::tuple<std::string, std::string, std::string>;

    JavaSide() = default;
    ~JavaSide();

    // Called by JNIEnv.
    const Method* _findMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature);
    JavaValue _callStatic(JNIEnv* env, jclass clazz, jmethodID method, JniSignature::Type callKind,
                          va_list args);
    const char* _newChars(const std::string& text);
    bool _releaseChars(const char* chars);
    void _log(JniCall call);
    void _fault(const std::string& text);

    mutable std::mutex _mutex;
    std::map<Key, std::unique_ptr<Method>> _methods;
    std::unordered_set<const Method*> _methodIds;
    std::map<Key, Native> _natives;
    std::unordered_map<const char*, std::unique_ptr<char[]>> _chars;
    std::vector<JniCall> _calls;
    std::vector<std::string> _faults;
};

}  // namespace engine
