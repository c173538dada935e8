#pragma once

#include "library/ProgramSprite.h"
#include "platform/engine/math/Vec3.h"

namespace vexelLib {

// A sprite drawn with the "add_color" program: u_color is added to every texel in proportion
// to its alpha, so setAddColor(v) brightens towards white. The value shows from the next
// frame on and is shared by the sprites of the kind (see ProgramSprite); destruction leaves
// the shared state as it was. The program must be registered in the program cache before
// the first sprite is made. Created self-releasing; main thread only.
class AddColorSprite : public ProgramSpriteOf<AddColorSprite, engine::Vec3> {
public:
    static constexpr const char* PROGRAM_NAME = "add_color";
    static constexpr const char* UNIFORM_NAME = "u_color";

    ~AddColorSprite() override;

    // Stores (r, g, b).
    void setAddColor(float r, float g, float b);
    // Stores (v, v, v).
    void setAddColor(float v);
    const engine::Vec3& getAddColor() const { return _value; }

protected:
    AddColorSprite() : ProgramSpriteOf(PROGRAM_NAME, UNIFORM_NAME) {}

private:
    friend class ProgramSpriteOf<AddColorSprite, engine::Vec3>;
};

}  // namespace vexelLib
