#include "library/AddColorSprite.h"

#include <new>

#include "library/CreateFunc.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/GLProgramCache.h"
#include "platform/engine/GLProgramState.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SpriteFrameCache.h"

namespace vexelLib {

AddColorSprite* AddColorSprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

AddColorSprite* AddColorSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    return autoreleasedIfInit(new (std::nothrow) AddColorSprite(), [&](AddColorSprite* sprite) {
        return sprite->initWithSpriteFrame(frame);
    });
}

AddColorSprite* AddColorSprite::createWithTexture(engine::Texture2D* texture,
                                                  const engine::Rect& rect, bool rotated) {
    return autoreleasedIfInit(new (std::nothrow) AddColorSprite(), [&](AddColorSprite* sprite) {
        return sprite->initWithTexture(texture, rect, rotated);
    });
}

AddColorSprite::~AddColorSprite() = default;  // the shared state keeps the last colour

void AddColorSprite::_useProgram() {
    _program = engine::GLProgramCache::getInstance()->getGLProgram(PROGRAM_NAME);
    setGLProgram(_program);
    _uniformLocation = _program ? _program->getUniformLocation(UNIFORM_NAME) : -1;
}

bool AddColorSprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                     bool rotated) {
    if (!Sprite::initWithTexture(texture, rect, rotated)) return false;
    _useProgram();
    return true;
}

bool AddColorSprite::initWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    _useProgram();
    return true;
}

void AddColorSprite::setAddColor(float r, float g, float b) { _value = engine::Vec3(r, g, b); }

void AddColorSprite::setAddColor(float v) { _value = engine::Vec3(v, v, v); }

void AddColorSprite::visit(engine::Renderer* renderer,
                           const engine::AffineTransform& parentTransform, uint32_t parentFlags) {
    Sprite::visit(renderer, parentTransform, parentFlags);
    _command.init(getGlobalZOrder(), [this] { _onDraw(); });
    renderer->addCommand(&_command);
}

void AddColorSprite::_onDraw() {
    // The state's program: nullptr once the program is gone.
    if (engine::GLProgram* program = getGLProgram()) program->updateUniforms();
    if (engine::GLProgramState* state = getGLProgramState())
        state->setUniformVec3(_uniformLocation, _value);
}

}  // namespace vexelLib
