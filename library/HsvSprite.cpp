#include "library/HsvSprite.h"

namespace vexelLib {

// The program state is shared by every sprite of the kind: leave it neutral.
HsvSprite::~HsvSprite() { _setUniform(engine::Vec3(0.0f, 1.0f, 1.0f)); }

void HsvSprite::setHsv(float hueDegrees, float saturation, float value) {
    _value = engine::Vec3(hueDegrees / 360.0f, saturation, value);
}

}  // namespace vexelLib
