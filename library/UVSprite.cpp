#include "library/UVSprite.h"

#include <cmath>
#include <new>

#include "library/CreateFunc.h"

namespace vexelLib {

UVSprite* UVSprite::create(const std::string& fileName) {
    return autoreleasedIfInit(new (std::nothrow) UVSprite(),
                              [&](UVSprite* sprite) { return sprite->initWithFile(fileName); });
}

// The program state is shared by every sprite of the kind: leave it neutral.
UVSprite::~UVSprite() { _setUniform(engine::Vec2(0.0f, 0.0f)); }

bool UVSprite::initWithFile(const std::string& fileName) {
    if (!Sprite::initWithFile(fileName)) return false;
    _useProgram();
    return true;
}

void UVSprite::setUV(float u, float v) {
    _value = engine::Vec2(u - std::trunc(u), v - std::trunc(v));
}

}  // namespace vexelLib
