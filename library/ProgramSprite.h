#pragma once

#include <new>
#include <string>

#include "library/CreateFunc.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/rendering/CustomCommand.h"

namespace engine {
class GLProgram;
class SpriteFrame;
class Texture2D;
}  // namespace engine

namespace vexelLib {

// A sprite drawn with a program of the cache that has one uniform of its own. The
// initialisers take the program by name once the engine sprite is initialised (an
// unregistered program leaves none). Each frame, after the sprite and its children have
// queued their draws, a custom command pushes the kind's value into the program's shared
// state, so a new value shows from the next frame on and sprites of the kind drawn in one
// frame share the last value. Main thread only.
class ProgramSprite : public engine::Sprite {
public:
    using Sprite::initWithTexture;
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                         bool rotated) override;
    bool initWithSpriteFrame(engine::SpriteFrame* frame) override;

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

protected:
    // The names must outlive the sprite (the kinds pass their constants).
    ProgramSprite(const char* programName, const char* uniformName)
        : _programName(programName), _uniformName(uniformName) {}

    // Takes the program by name, sets it and looks the uniform up; for the kind's own
    // initialisers after the engine sprite's has succeeded.
    void _useProgram();
    // Sets the uniform on the program state, when there is one.
    void _setUniform(const engine::Vec2& value);
    void _setUniform(const engine::Vec3& value);

private:
    // Called by the draw callback, after the program's uniforms are updated.
    virtual void _pushValue() = 0;
    void _onDraw();

    const char* _programName;
    const char* _uniformName;
    engine::GLProgram* _program = nullptr;
    int _uniformLocation = -1;
    engine::CustomCommand _command;
};

// The create functions and the stored value of one kind Kind (which makes this class a
// friend, so its constructor may stay protected). Created self-releasing, nothing when the
// frame is missing or initialisation fails.
template <class Kind, class Value>
class ProgramSpriteOf : public ProgramSprite {
public:
    static Kind* createWithSpriteFrameName(const std::string& frameName) {
        return createWithSpriteFrame(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
    }
    static Kind* createWithSpriteFrame(engine::SpriteFrame* frame) {
        if (!frame) return nullptr;
        return autoreleasedIfInit(new (std::nothrow) Kind(),
                                  [&](Kind* sprite) { return sprite->initWithSpriteFrame(frame); });
    }
    static Kind* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                   bool rotated = false) {
        return autoreleasedIfInit(new (std::nothrow) Kind(), [&](Kind* sprite) {
            return sprite->initWithTexture(texture, rect, rotated);
        });
    }

protected:
    using ProgramSprite::ProgramSprite;

    Value _value;  // zero at construction

private:
    void _pushValue() override { _setUniform(_value); }
};

}  // namespace vexelLib
