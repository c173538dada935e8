#pragma once

#include <functional>

#include "platform/engine/actions/Action.h"
#include "platform/engine/math/Vec2.h"

namespace engine {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
};

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
};

// Removes the node from its parent (with clean-up unless told otherwise). The step that
// runs it completes; the node's actions stop after it.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup) {
        _cleanup = cleanup;
        return true;
    }
    void update(float t) override;

private:
    bool _cleanup = true;
};

// Sets the node's position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position) {
        _position = position;
        return true;
    }
    void update(float t) override;

private:
    Vec2 _position;
};

// Calls a function (an empty one is not called). The function is owned by the action.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function) {
        _function = std::move(function);
        return true;
    }
    void update(float t) override;

private:
    std::function<void()> _function;
};

// Calls a function with the node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function) {
        _function = std::move(function);
        return true;
    }
    void update(float t) override;

private:
    std::function<void(Node*)> _function;
};

}  // namespace engine
