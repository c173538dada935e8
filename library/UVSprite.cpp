#include "library/UVSprite.h"

#include <cmath>
#include <new>

#include "library/CreateFunc.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/GLProgramCache.h"
#include "platform/engine/GLProgramState.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SpriteFrameCache.h"

namespace vexelLib {

UVSprite* UVSprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

UVSprite* UVSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    return autoreleasedIfInit(new (std::nothrow) UVSprite(),
                              [&](UVSprite* sprite) { return sprite->initWithSpriteFrame(frame); });
}

UVSprite* UVSprite::createWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                      bool rotated) {
    return autoreleasedIfInit(new (std::nothrow) UVSprite(), [&](UVSprite* sprite) {
        return sprite->initWithTexture(texture, rect, rotated);
    });
}

UVSprite* UVSprite::create(const std::string& fileName) {
    return autoreleasedIfInit(new (std::nothrow) UVSprite(),
                              [&](UVSprite* sprite) { return sprite->initWithFile(fileName); });
}

// The program state is shared by every sprite of the kind: leave it neutral.
UVSprite::~UVSprite() {
    if (engine::GLProgramState* state = getGLProgramState())
        state->setUniformVec2(_uniformLocation, engine::Vec2(0.0f, 0.0f));
}

void UVSprite::_useProgram() {
    _program = engine::GLProgramCache::getInstance()->getGLProgram(PROGRAM_NAME);
    setGLProgram(_program);
    _uniformLocation = _program ? _program->getUniformLocation(UNIFORM_NAME) : -1;
}

bool UVSprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
    if (!Sprite::initWithTexture(texture, rect, rotated)) return false;
    _useProgram();
    return true;
}

bool UVSprite::initWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    _useProgram();
    return true;
}

bool UVSprite::initWithFile(const std::string& fileName) {
    if (!Sprite::initWithFile(fileName)) return false;
    _useProgram();
    return true;
}

void UVSprite::setUV(float u, float v) {
    _value = engine::Vec2(u - std::trunc(u), v - std::trunc(v));
}

void UVSprite::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                     uint32_t parentFlags) {
    Sprite::visit(renderer, parentTransform, parentFlags);
    _command.init(getGlobalZOrder(), [this] { _onDraw(); });
    renderer->addCommand(&_command);
}

void UVSprite::_onDraw() {
    // The state's program: nullptr once the program is gone.
    if (engine::GLProgram* program = getGLProgram()) program->updateUniforms();
    if (engine::GLProgramState* state = getGLProgramState())
        state->setUniformVec2(_uniformLocation, _value);
}

}  // namespace vexelLib
