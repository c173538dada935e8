#include "library/AddColorSprite.h"

namespace vexelLib {

AddColorSprite::~AddColorSprite() = default;  // the shared state keeps the last colour

void AddColorSprite::setAddColor(float r, float g, float b) { _value = engine::Vec3(r, g, b); }

void AddColorSprite::setAddColor(float v) { _value = engine::Vec3(v, v, v); }

}  // namespace vexelLib
