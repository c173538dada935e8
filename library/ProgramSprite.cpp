/*
 * Attaches a cached program to a sprite and feeds it one uniform value per frame. Both
 * initialisers run the engine's own first and then _useProgram, which stores the uniform's
 * location for _setUniform. Each visit queues a command whose callback leads through _onDraw to
 * the kind's _pushValue.
 */
#include "library/ProgramSprite.h"

#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramCache.h"
#include "platform/engine/rendering/GLProgramState.h"
#include "platform/engine/rendering/Renderer.h"

namespace vexelLib {

void ProgramSprite::_useProgram() {
    _program = engine::GLProgramCache::getInstance()->getGLProgram(_programName);
    setGLProgram(_program);
    // Without a program the location is -1, the value OpenGL also uses for a uniform that was not
    // found.
    _uniformLocation = _program ? _program->getUniformLocation(_uniformName) : -1;
}

bool ProgramSprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                    bool rotated) {
    if (!Sprite::initWithTexture(texture, rect, rotated)) return false;
    _useProgram();
    return true;
}

bool ProgramSprite::initWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    _useProgram();
    return true;
}

void ProgramSprite::_setUniform(const engine::Vec2& value) {
    if (engine::GLProgramState* state = getGLProgramState())
        state->setUniformVec2(_uniformLocation, value);
}

void ProgramSprite::_setUniform(const engine::Vec3& value) {
    if (engine::GLProgramState* state = getGLProgramState())
        state->setUniformVec3(_uniformLocation, value);
}

void ProgramSprite::visit(engine::Renderer* renderer,
                          const engine::AffineTransform& parentTransform, uint32_t parentFlags) {
    Sprite::visit(renderer, parentTransform, parentFlags);
    // The command is a member because the renderer is given its address, and its callback uses
    // this sprite, so the sprite must outlive the frame's queue.
    _command.init(getGlobalZOrder(), [this] { _onDraw(); });
    renderer->addCommand(&_command);
}

void ProgramSprite::_onDraw() {
    // The state's program: nullptr once the program is gone.
    if (engine::GLProgram* program = getGLProgram()) program->updateUniforms();
    _pushValue();
}

}  // namespace vexelLib
