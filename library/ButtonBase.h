#pragma once

#include <functional>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class Sprite;
}

namespace vexelLib {

// The base of every tappable widget: one picture, an invisible touch area 10 units larger
// than it (5 beyond each edge), a pressed look while a finger is down, and four callbacks.
// A tap is a touch that ends on the touch area without having been seen more than 20 units
// from where it began; a tap releases the look, plays the click effect (when the sound flag
// is set) and calls the end callback; anything else releases the look and calls the cancel
// callback. While the lock flag is set every phase is ignored, but a touch that begins on
// the button is still claimed (and swallowed with the swallow flag).
//
// Ownership: the sprite, the touch area (and a derived button's extra pictures) are
// children, owned by the node tree; the touch listener lives and dies with the touch area.
// Callbacks are copies, stored until replaced; an empty one is skipped. A callback may
// remove or destroy the button. Main thread only.
class ButtonBase : public engine::Node {
public:
    using Callback = std::function<void()>;
    using MoveCallback = std::function<void(const engine::Vec2&)>;

    static constexpr float TOUCH_AREA_MARGIN = 10.0f;
    static constexpr float TAP_SLOP = 20.0f;

    using engine::Node::init;
    // False when the node base fails or there is no sprite.
    virtual bool init(engine::Sprite* sprite, bool isPlaySound, bool swallow);

    virtual Callback getOnTouchBegin() const { return _onBegin; }
    virtual void setOnTouchBegin(Callback callback) { _onBegin = std::move(callback); }
    virtual Callback getOnTouchEnd() const { return _onEnd; }
    virtual void setOnTouchEnd(Callback callback) { _onEnd = std::move(callback); }
    virtual Callback getOnTouchCancel() const { return _onCancel; }
    virtual void setOnTouchCancel(Callback callback) { _onCancel = std::move(callback); }
    virtual MoveCallback getOnTouchMove() const { return _onMove; }
    virtual void setOnTouchMove(MoveCallback callback) { _onMove = std::move(callback); }
    virtual bool getLockTouch() const { return _lockTouch; }
    virtual void setLockTouch(bool lock) { _lockTouch = lock; }
    virtual bool getIsPlaySound() const { return _isPlaySound; }
    virtual void setIsPlaySound(bool isPlaySound) { _isPlaySound = isPlaySound; }

    engine::Sprite* getSprite() const { return _sprite; }
    engine::Node* getTouchArea() const { return _touchArea; }

protected:
    ButtonBase() = default;

    // The pressed look, then the begin callback.
    void _onTouchBegin();
    // The released look, the click effect, then the end callback.
    virtual void _onTouchEnd();
    // The released look, then the cancel callback.
    void _onTouchCancel();
    void _onTouchMove(const engine::Vec2& location);
    // The pressed look of every button that has no pressed picture.
    static constexpr engine::Color3B PRESSED_GREY{170, 170, 170};

    // The whole button, children included, turns PRESSED_GREY / back to white.
    virtual void _pressed();
    virtual void _released();

    engine::Sprite* _sprite = nullptr;
    engine::Node* _touchArea = nullptr;

private:
    void _handleBegan(const engine::Vec2& location);
    void _handleMoved(const engine::Vec2& location);
    void _handleEnded(const engine::Vec2& location);
    void _handleCancelled();

    Callback _onBegin;
    Callback _onEnd;
    Callback _onCancel;
    MoveCallback _onMove;
    bool _lockTouch = false;
    bool _isPlaySound = false;
    engine::Vec2 _beganLocation;
    bool _movedFlag = false;
};

}  // namespace vexelLib
