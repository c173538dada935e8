/*
 * Holds the registered Java methods and native functions and carries calls between them in both
 * directions. Game code reaches a handler through _callStatic, and the Java side reaches a native
 * through callNative; both check arguments against the parsed signature and write to a shared call
 * log and fault list. One mutex guards the tables, logs and character buffers, but it is released
 * before a handler or native runs, since either may call back in. Environments are per thread, and
 * method entries outlive unregistration so that cached method IDs stay recognisable.
 */
#include "platform/jni/JavaSide.h"

#include <cstring>

#include "platform/jni/JniEnvState.h"

namespace engine {

namespace {

using Type = JniSignature::Type;

// One environment per thread, destroyed when the thread ends. A reference or pending exception
// made on one thread is therefore unknown to the others.
thread_local std::unique_ptr<JNIEnv> t_env;
// Where throwException writes while a handler runs on this thread.
thread_local std::string* t_throwSlot = nullptr;

// Object is left out: the only references a Java method can take or return here are strings.
bool _isMethodParam(Type t) {
    return t == Type::Boolean || t == Type::Int || t == Type::Long || t == Type::Float ||
           t == Type::Double || t == Type::String;
}

bool _isMethodResult(Type t) { return t == Type::Void || _isMethodParam(t); }

// Differs from the method list in two ways: plain objects are accepted, for parameters such as a
// Context, and Double is not.
bool _isNativeParam(Type t) {
    return t == Type::Boolean || t == Type::Int || t == Type::Long || t == Type::Float ||
           t == Type::String || t == Type::Object;
}

// Also bounds the template recursion in _invokeNative. Six parameter kinds over three positions
// give at most 1 + 6 + 36 + 216 = 259 instantiations; a fourth position would add 1296.
constexpr size_t MAX_NATIVE_PARAMS = 3;

// A handler's result in the signature's kind (integer and float widenings allowed);
// false when it cannot be.
bool _fitResult(Type result, JavaValue& value) {
    switch (result) {
        case Type::Void:
            // Whatever a void method's handler returned is discarded, so it cannot cause a fault.
            value = std::monostate{};
            return true;
        case Type::Boolean:
            return std::holds_alternative<bool>(value);
        case Type::Int:
            return std::holds_alternative<std::int32_t>(value);
        case Type::Long:
            // Widening goes one way: an int32 handler result fits a long method, but an int64
            // result does not fit an int method.
            if (const auto* i = std::get_if<std::int32_t>(&value))
                value = static_cast<std::int64_t>(*i);
            return std::holds_alternative<std::int64_t>(value);
        case Type::Float:
            return std::holds_alternative<float>(value);
        case Type::Double:
            if (const auto* f = std::get_if<float>(&value)) value = static_cast<double>(*f);
            return std::holds_alternative<double>(value);
        case Type::String:
            // An empty value stands for a null string.
            return std::holds_alternative<std::string>(value) ||
                   std::holds_alternative<std::monostate>(value);
        default:
            return false;
    }
}

// One converted argument; type tells which of the other fields is meaningful.
struct NativeArg {
    Type type = Type::Void;
    jboolean z = JNI_FALSE;
    jint i = 0;
    jlong j = 0;
    jfloat f = 0.0f;
    jobject o = nullptr;
};

// Calls fn with the C types the parameters' JNI types have, built up one at a time.
template <typename... Ts>
bool _invokeNative(void* fn, JNIEnv* env, jclass cls, const std::vector<NativeArg>& args,
                   size_t index, Ts... values) {
    // For "(ILjava/lang/String;)V" the first step appends a jint and the second a jstring. Index 2
    // then equals the size, and fn is called as void(JNIEnv*, jclass, jint, jstring). The cast is
    // right only if the registered function really has that shape, which nothing can check at run
    // time.
    if (index == args.size()) {
        reinterpret_cast<void (*)(JNIEnv*, jclass, Ts...)>(fn)(env, cls, values...);
        return true;
    }
    // Without this compile-time limit the template would keep instantiating itself with ever
    // longer parameter lists.
    if constexpr (sizeof...(Ts) < MAX_NATIVE_PARAMS) {
        const NativeArg& a = args[index];
        switch (a.type) {
            case Type::Boolean:
                return _invokeNative(fn, env, cls, args, index + 1, values..., a.z);
            case Type::Int:
                return _invokeNative(fn, env, cls, args, index + 1, values..., a.i);
            case Type::Long:
                return _invokeNative(fn, env, cls, args, index + 1, values..., a.j);
            case Type::Float:
                return _invokeNative(fn, env, cls, args, index + 1, values..., a.f);
            case Type::String:
                return _invokeNative(fn, env, cls, args, index + 1, values...,
                                     static_cast<jstring>(a.o));
            case Type::Object:
                return _invokeNative(fn, env, cls, args, index + 1, values..., a.o);
            default:
                return false;
        }
    }
    return false;
}

}  // namespace

std::string JniCall::describe() const {
    std::string out;
    switch (kind) {
        case Kind::Java:
            out = "call ";
            break;
        case Kind::Native:
            out = "native ";
            break;
        case Kind::Missing:
            out = "missing ";
            break;
    }
    out += classPath;
    // A missing class has no method name, so its line is just "missing " and the class path.
    if (!method.empty()) out += "." + method + signature;
    if (kind == Kind::Missing) return out;
    out += " " + describeJavaArgs(args);
    // Reads the return type off the end of the signature: "(I)V" ends in ")V" and gets no arrow,
    // while "(I)I" is followed by its result.
    const bool isVoid =
        signature.size() >= 2 && signature.compare(signature.size() - 2, 2, ")V") == 0;
    if (kind == Kind::Java && !isVoid) out += " -> " + describeJavaValue(result);
    return out;
}

JavaSide& JavaSide::getInstance() {
    static JavaSide side;
    return side;
}

JavaSide::~JavaSide() = default;

bool JavaSide::registerMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature, JavaMethod handler) {
    const JniSignature parsed = JniSignature::parse(signature);
    // Everything is validated before the table is touched, so a refused registration leaves an
    // existing handler in place.
    if (!parsed.valid || !handler || !_isMethodResult(parsed.result)) return false;
    for (const auto& p : parsed.params)
        if (!_isMethodParam(p.type)) return false;
    JavaMethod replaced;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto& slot = _methods[Key{classPath, name, signature}];
        // An existing entry is reused, even one that was unregistered. Its address is the
        // jmethodID, so an ID the game has cached reaches the new handler without another lookup.
        if (!slot) {
            slot = std::make_unique<Method>();
            slot->classPath = classPath;
            slot->name = name;
            slot->signature = signature;
            _methodIds.insert(slot.get());
        }
        slot->parsed = parsed;
        replaced = std::move(slot->handler);
        slot->handler = std::move(handler);
        slot->registered = true;
    }
    // The old handler's captures are destroyed outside the lock: they may call back in.
    return true;
}

void JavaSide::unregisterMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature) {
    // Declared before the lock so that it is destroyed after the unlock; a captured object's
    // destructor may then call back in without deadlocking.
    JavaMethod dropped;
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _methods.find(Key{classPath, name, signature});
    if (it == _methods.end()) return;
    it->second->registered = false;
    dropped = std::move(it->second->handler);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    it->second->handler = nullptr;
}

bool JavaSide::hasMethod(const std::string& classPath, const std::string& name,
                         const std::string& signature) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _methods.find(Key{classPath, name, signature});
    return it != _methods.end() && it->second->registered;
}

// A class exists only through its members: once its last registered method and native are gone,
// FindClass fails for it.
bool JavaSide::hasClass(const std::string& classPath) const {
    std::lock_guard<std::mutex> lock(_mutex);
    for (const auto& [key, method] : _methods)
        if (std::get<0>(key) == classPath && method->registered) return true;
    for (const auto& entry : _natives)
        if (std::get<0>(entry.first) == classPath) return true;
    return false;
}

// Does not unwind the handler. It runs on to its end, a second call overwrites the first text, and
// _callStatic then discards the returned value.
void JavaSide::throwException(const std::string& exceptionClass, const std::string& message) {
    if (!t_throwSlot) {
        getInstance()._fault("throwException outside a Java method: " + exceptionClass);
        return;
    }
    *t_throwSlot = exceptionClass + ": " + message;
}

bool JavaSide::registerNative(const std::string& classPath, const std::string& name,
                              const std::string& signature, void* fn) {
    const JniSignature parsed = JniSignature::parse(signature);
    // Natives return nothing here, because _invokeNative casts to functions returning void.
    if (!fn || !parsed.valid || parsed.result != Type::Void ||
        parsed.params.size() > MAX_NATIVE_PARAMS)
        return false;
    for (const auto& p : parsed.params)
        if (!_isNativeParam(p.type)) return false;
    std::lock_guard<std::mutex> lock(_mutex);
    _natives[Key{classPath, name, signature}] = Native{parsed, fn};
    return true;
}

void JavaSide::unregisterNative(const std::string& classPath, const std::string& name,
                                const std::string& signature) {
    std::lock_guard<std::mutex> lock(_mutex);
    _natives.erase(Key{classPath, name, signature});
}

bool JavaSide::hasNative(const std::string& classPath, const std::string& name,
                         const std::string& signature) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _natives.count(Key{classPath, name, signature}) != 0;
}

bool JavaSide::callNative(const std::string& classPath, const std::string& name,
                          const std::string& signature, const JavaArgs& args) {
    JniCall call;
    call.classPath = classPath;
    call.method = name;
    call.signature = signature;
    call.args = args;
    call.thread = std::this_thread::get_id();

    // Copied under the lock and called without it, so the native can make JNI calls that lock the
    // same mutex, and unregistering it meanwhile does not disturb this call.
    Native native;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _natives.find(Key{classPath, name, signature});
        if (it != _natives.end()) native = it->second;
    }
    if (!native.fn) {
        call.kind = JniCall::Kind::Missing;
        _log(std::move(call));
        return false;
    }
    // _invokeNative walks the argument list and trusts its length, so a mismatch must stop here.
    if (args.size() != native.parsed.params.size()) {
        _fault("callNative " + name + signature + " with " + std::to_string(args.size()) +
               " arguments");
        return false;
    }

    JNIEnv* env = getEnv();
    JNIEnv::State& state = *env->_state;
    // The class, string and object references made for this call belong to this frame; both exits
    // below must pop it.
    state.pushFrame();
    jclass cls = state.add(std::make_unique<JavaClassObject>(classPath));
    std::vector<NativeArg> values;
    bool fits = true;
    for (size_t i = 0; i < args.size() && fits; ++i) {
        const JniSignature::Param& p = native.parsed.params[i];
        const JavaValue& v = args[i];
        NativeArg a;
        a.type = p.type;
        switch (p.type) {
            case Type::Boolean:
                fits = std::holds_alternative<bool>(v);
                a.z = javaBool(v) ? JNI_TRUE : JNI_FALSE;
                break;
            case Type::Int:
                fits = std::holds_alternative<std::int32_t>(v);
                a.i = javaInt(v);
                break;
            case Type::Long:
                // A 32-bit value is accepted for a long parameter, as with handler results.
                if (const auto* l = std::get_if<std::int64_t>(&v))
                    a.j = *l;
                else if (const auto* n = std::get_if<std::int32_t>(&v))
                    a.j = *n;
                else
                    fits = false;
                break;
            case Type::Float:
                if (const auto* f = std::get_if<float>(&v))
                    a.f = *f;
                else
                    fits = false;
                break;
            case Type::String:
                if (const auto* s = std::get_if<std::string>(&v))
                    a.o = state.add(std::make_unique<JavaStringObject>(*s));
                else
                    fits = std::holds_alternative<std::monostate>(v);
                break;
            default:
                // No JavaValue can carry an object, so the caller passes an empty value and the
                // native gets a fresh placeholder of the declared class, not null.
                fits = std::holds_alternative<std::monostate>(v);
                a.o = state.add(std::make_unique<JavaPlainObject>(p.className));
                break;
        }
        values.push_back(a);
    }
    if (!fits) {
        state.popFrame();
        _fault("callNative " + name + signature + " with arguments of the wrong kind " +
               describeJavaArgs(args));
        return false;
    }
    call.kind = JniCall::Kind::Native;
    // Logged before the native runs, so the Java calls it makes come after it in the log.
    _log(std::move(call));
    const bool called = _invokeNative(native.fn, env, cls, values, 0);
    // Cleared after reporting; otherwise the next JNI call on this thread would be blamed for it.
    if (!state.pendingException.empty()) {
        _fault("native " + name + signature +
               " returned with a pending exception: " + state.pendingException);
        state.pendingException.clear();
    }
    state.popFrame();
    return called;
}

JNIEnv* JavaSide::getEnv() {
    if (!t_env) t_env.reset(new JNIEnv());
    return t_env.get();
}

// Counts the calling thread's references only.
int JavaSide::liveLocalRefs() { return static_cast<int>(getEnv()->_state->live.size()); }

// Counts buffers across all threads, as they are kept here and not in an environment.
int JavaSide::outstandingStringChars() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<int>(_chars.size());
}

std::vector<JniCall> JavaSide::callLog() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
}

// Swapping under one lock loses nothing, whereas callLog followed by clearCallLog could drop a
// call logged in between.
std::vector<JniCall> JavaSide::takeCallLog() {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<JniCall> out;
    out.swap(_calls);
    return out;
}

void JavaSide::clearCallLog() {
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.clear();
}

std::vector<std::string> JavaSide::faults() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _faults;
}

void JavaSide::clearFaults() {
    std::lock_guard<std::mutex> lock(_mutex);
    _faults.clear();
}

void JavaSide::reset() {
    // Outlives the lock for the same reason as in unregisterMethod.
    std::vector<JavaMethod> dropped;
    std::lock_guard<std::mutex> lock(_mutex);
    // Entries are emptied but not erased, so an old method ID is still recognised: using it
    // reports an unregistered method instead of an unknown ID. Character buffers are left alone
    // too, so pointers still held can be released later.
    for (auto& entry : _methods) {
        entry.second->registered = false;
        dropped.push_back(std::move(entry.second->handler));
        entry.second->handler = nullptr;
    }
    _natives.clear();
    _calls.clear();
    _faults.clear();
}

// The returned pointer stays usable after the lock is gone because the entry is held by unique_ptr
// and does not move when the map changes.
const JavaSide::Method* JavaSide::_findMethod(const std::string& classPath, const std::string& name,
                                              const std::string& signature) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _methods.find(Key{classPath, name, signature});
    return it != _methods.end() && it->second->registered ? it->second.get() : nullptr;
}

JavaValue JavaSide::_callStatic(JNIEnv* env, jclass clazz, jmethodID methodId, Type callKind,
                                va_list args) {
    JNIEnv::State& state = *env->_state;
    // Only reported: the call still goes ahead, and a new exception would replace the old one.
    if (!state.pendingException.empty())
        _fault("JNI call with a pending exception: " + state.pendingException);

    JniCall call;
    JniSignature parsed;
    JavaMethod handler;
    bool registered = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto* method = reinterpret_cast<const Method*>(methodId);
        // The ID is compared as a bare address first; it may be dereferenced only once it is known
        // to be one of ours.
        if (!_methodIds.count(method)) {
            // Pushed directly because _fault would lock the mutex already held here.
            _faults.push_back("static call through an unknown method ID");
            return {};
        }
        call.classPath = method->classPath;
        call.method = method->name;
        call.signature = method->signature;
        parsed = method->parsed;
        // The copy keeps the handler alive while it runs unlocked, even if it unregisters or
        // replaces itself.
        handler = method->handler;
        registered = method->registered;
    }
    const std::string what = call.classPath + "." + call.method + call.signature;
    if (!registered) {
        _fault("static call of the unregistered method " + what);
        return {};
    }
    const auto* cls = state.as<JavaClassObject>(clazz);
    if (!cls || cls->classPath != call.classPath) {
        _fault("static call of " + what + " with a wrong or dead class reference");
        return {};
    }
    // Strings are fetched through the Object call, so that pair is allowed. No widening applies
    // here: calling a long method through CallStaticIntMethod is refused.
    const bool kindFits =
        callKind == parsed.result || (callKind == Type::Object && parsed.result == Type::String);
    if (!kindFits) {
        _fault("static call of " + what + " through the call function of another result type");
        return {};
    }

    // Arguments carry no type information, so the signature alone decides how many are read and
    // how. The order must follow the signature, since each va_arg moves on to the next argument.
    for (const auto& p : parsed.params) {
        switch (p.type) {
            case Type::Boolean:
                // Variadic arguments are promoted: a jboolean arrives as int, and a jfloat below
                // as double. Reading them by their own types would be undefined.
                call.args.emplace_back(va_arg(args, int) != 0);
                break;
            case Type::Int:
                call.args.emplace_back(static_cast<std::int32_t>(va_arg(args, jint)));
                break;
            case Type::Long:
                call.args.emplace_back(static_cast<std::int64_t>(va_arg(args, jlong)));
                break;
            case Type::Float:
                call.args.emplace_back(static_cast<float>(va_arg(args, double)));
                break;
            case Type::Double:
                call.args.emplace_back(va_arg(args, double));
                break;
            default: {
                jobject ref = va_arg(args, jobject);
                if (!ref) {
                    call.args.emplace_back(std::monostate{});
                } else if (const auto* s = state.as<JavaStringObject>(ref)) {
                    call.args.emplace_back(s->utf8);
                } else {
                    // The call continues with null in place of the dead string.
                    _fault("static call of " + what +
                           " with a String argument that is not live on this thread");
                    call.args.emplace_back(std::monostate{});
                }
            }
        }
    }

    std::string thrown;
    // Calls can nest: a handler may call a native that calls another static method. Saving the
    // outer slot lets the outer handler still throw after the inner call returns.
    std::string* outerSlot = t_throwSlot;
    t_throwSlot = &thrown;
    JavaValue result;
    try {
        result = handler(call.args);
    } catch (...) {
        // A C++ exception becomes a Java one, so it does not unwind through the game's JNI call.
        thrown = "java/lang/RuntimeException: the handler of " + what + " failed";
    }
    t_throwSlot = outerSlot;

    if (!thrown.empty()) {
        // With an exception pending the result is empty, which the object, long and float wrappers
        // in JNIEnv turn into null or 0.
        result = std::monostate{};
        state.pendingException = thrown;
    } else if (!_fitResult(parsed.result, result)) {
        _fault("the handler of " + what + " returned " + describeJavaValue(result));
        result = std::monostate{};
    }
    call.kind = JniCall::Kind::Java;
    call.result = result;
    call.thread = std::this_thread::get_id();
    // Logged once the result is known, so calls made inside the handler appear before this one.
    _log(std::move(call));
    return result;
}

const char* JavaSide::_newChars(const std::string& text) {
    // The extra byte holds the terminator; copying by size keeps any zero bytes inside the text.
    auto chars = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(chars.get(), text.c_str(), text.size() + 1);
    // Taken before the move below, which empties chars but leaves the buffer at the same address.
    const char* raw = chars.get();
    std::lock_guard<std::mutex> lock(_mutex);
    _chars[raw] = std::move(chars);
    return raw;
}

bool JavaSide::_releaseChars(const char* chars) {
    std::unique_ptr<char[]> released;
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _chars.find(chars);
    // Null and already released pointers end up here, since neither is a key in the table.
    if (it == _chars.end()) return false;
    released = std::move(it->second);
    _chars.erase(it);
    return true;
}

// Locks the mutex itself, as _fault does, so neither may be called while it is held.
void JavaSide::_log(JniCall call) {
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.push_back(std::move(call));
}

void JavaSide::_fault(const std::string& text) {
    std::lock_guard<std::mutex> lock(_mutex);
    _faults.push_back(text);
}

}  // namespace engine
