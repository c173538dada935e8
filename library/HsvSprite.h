#pragma once

#include "library/ProgramSprite.h"
#include "platform/engine/math/Vec3.h"

namespace vexelLib {

// A sprite drawn with the "hsv_shader" program: texels shifted in hue and scaled in
// saturation and value; (0, 1, 1) leaves them as they are. A new sprite holds (0, 0, 0),
// which draws black until a value is set. The value shows from the next frame on and is
// shared by the sprites of the kind (see ProgramSprite); destruction sets the shared state
// back to (0, 1, 1). The program must be registered in the program cache before the first
// sprite is made. Created self-releasing; main thread only.
class HsvSprite : public ProgramSpriteOf<HsvSprite, engine::Vec3> {
public:
    static constexpr const char* PROGRAM_NAME = "hsv_shader";
    static constexpr const char* UNIFORM_NAME = "u_hsv";

    ~HsvSprite() override;

    // Stores (hueDegrees / 360, saturation, value).
    void setHsv(float hueDegrees, float saturation, float value);
    const engine::Vec3& getHsv() const { return _value; }

protected:
    HsvSprite() : ProgramSpriteOf(PROGRAM_NAME, UNIFORM_NAME) {}

private:
    friend class ProgramSpriteOf<HsvSprite, engine::Vec3>;
};

}  // namespace vexelLib
