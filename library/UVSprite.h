#pragma once

#include <string>

#include "library/ProgramSprite.h"
#include "platform/engine/math/Vec2.h"

namespace vexelLib {

// A sprite drawn with the "uv_shader" program: its whole texture scrolls inside its rectangle
// by the offset and wraps at the edges. The value shows from the next frame on and is shared
// by the sprites of the kind (see ProgramSprite); destruction sets the shared state back to
// (0, 0). The program must be registered in the program cache before the first sprite is
// made. Created self-releasing; main thread only.
class UVSprite : public ProgramSpriteOf<UVSprite, engine::Vec2> {
public:
    static constexpr const char* PROGRAM_NAME = "uv_shader";
    static constexpr const char* UNIFORM_NAME = "u_uv";

    // The whole image file; nothing on failure.
    static UVSprite* create(const std::string& fileName);

    ~UVSprite() override;

    using Sprite::initWithFile;
    bool initWithFile(const std::string& fileName) override;

    // Stores the fractional parts (truncated toward zero): (1.25, -0.75) stays (0.25, -0.75).
    void setUV(float u, float v);
    const engine::Vec2& getUV() const { return _value; }

protected:
    UVSprite() : ProgramSpriteOf(PROGRAM_NAME, UNIFORM_NAME) {}

private:
    friend class ProgramSpriteOf<UVSprite, engine::Vec2>;
};

}  // namespace vexelLib
