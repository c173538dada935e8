#pragma once

// Inside of the simulated JNI, shared by JNIEnv.cpp and JavaSide.cpp only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/jni/jni.h"

namespace engine {

class JavaStringObject : public _jstring {
public:
    explicit JavaStringObject(std::string text) : utf8(std::move(text)) {}
    std::string utf8;
};

class JavaClassObject : public _jclass {
public:
    explicit JavaClassObject(std::string path) : classPath(std::move(path)) {}
    std::string classPath;
};

// Any other object the Java side hands to native code (the activity, a context).
class JavaPlainObject : public _jobject {
public:
    explicit JavaPlainObject(std::string name) : className(std::move(name)) {}
    std::string className;
};

}  // namespace engine

// One thread's references and pending exception; touched only by that thread.
struct JNIEnv::State {
    struct Ref {
        std::unique_ptr<_jobject> object;
        std::uint64_t serial = 0;
    };
    std::unordered_map<_jobject*, Ref> live;
    std::uint64_t nextSerial = 0;
    // Serial marks of the native frames entered on this thread, innermost last.
    std::vector<std::uint64_t> frames;
    // "class: message" of the pending exception, empty when none.
    std::string pendingException;

    template <typename T>
    T* add(std::unique_ptr<T> object) {
        T* raw = object.get();
        live[raw] = Ref{std::move(object), nextSerial++};
        return raw;
    }
    bool isLive(const _jobject* ref) const { return live.count(const_cast<_jobject*>(ref)) != 0; }
    template <typename T>
    T* as(const _jobject* ref) const {
        auto it = live.find(const_cast<_jobject*>(ref));
        return it == live.end() ? nullptr : dynamic_cast<T*>(it->second.object.get());
    }
    bool remove(_jobject* ref) { return live.erase(ref) != 0; }
    void pushFrame() { frames.push_back(nextSerial); }
    // Releases what the frame created and is still alive.
    void popFrame() {
        if (frames.empty()) return;
        const std::uint64_t mark = frames.back();
        frames.pop_back();
        for (auto it = live.begin(); it != live.end();) {
            if (it->second.serial >= mark)
                it = live.erase(it);
            else
                ++it;
        }
    }
};
