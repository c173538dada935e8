#include "library/HsvSprite.h"

#include <new>

#include "library/CreateFunc.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/GLProgramCache.h"
#include "platform/engine/GLProgramState.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SpriteFrameCache.h"

namespace vexelLib {

HsvSprite* HsvSprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

HsvSprite* HsvSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    return autoreleasedIfInit(new (std::nothrow) HsvSprite(), [&](HsvSprite* sprite) {
        return sprite->initWithSpriteFrame(frame);
    });
}

HsvSprite* HsvSprite::createWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                        bool rotated) {
    return autoreleasedIfInit(new (std::nothrow) HsvSprite(), [&](HsvSprite* sprite) {
        return sprite->initWithTexture(texture, rect, rotated);
    });
}

// The program state is shared by every sprite of the kind: leave it neutral.
HsvSprite::~HsvSprite() {
    if (engine::GLProgramState* state = getGLProgramState())
        state->setUniformVec3(_uniformLocation, engine::Vec3(0.0f, 1.0f, 1.0f));
}

void HsvSprite::_useProgram() {
    _program = engine::GLProgramCache::getInstance()->getGLProgram(PROGRAM_NAME);
    setGLProgram(_program);
    _uniformLocation = _program ? _program->getUniformLocation(UNIFORM_NAME) : -1;
}

bool HsvSprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                bool rotated) {
    if (!Sprite::initWithTexture(texture, rect, rotated)) return false;
    _useProgram();
    return true;
}

bool HsvSprite::initWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    _useProgram();
    return true;
}

void HsvSprite::setHsv(float hueDegrees, float saturation, float value) {
    _value = engine::Vec3(hueDegrees / 360.0f, saturation, value);
}

void HsvSprite::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                      uint32_t parentFlags) {
    Sprite::visit(renderer, parentTransform, parentFlags);
    _command.init(getGlobalZOrder(), [this] { _onDraw(); });
    renderer->addCommand(&_command);
}

void HsvSprite::_onDraw() {
    // The state's program: nullptr once the program is gone.
    if (engine::GLProgram* program = getGLProgram()) program->updateUniforms();
    if (engine::GLProgramState* state = getGLProgramState())
        state->setUniformVec3(_uniformLocation, _value);
}

}  // namespace vexelLib
