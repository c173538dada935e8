#pragma once

#include <string>

#include "platform/engine/CustomCommand.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Vec2.h"

namespace engine {
class GLProgram;
class SpriteFrame;
class Texture2D;
}  // namespace engine

namespace vexelLib {

// A sprite drawn with the "uv_shader" program: its whole texture scrolls inside its rectangle
// by the offset and wraps at the edges.
// Each frame, after the sprite and its children have queued their draws, a custom command
// pushes the value into the program's shared state, so a new value shows from the next frame
// on and sprites of the kind drawn in one frame share the last value. The program must be
// registered in the program cache before the first sprite is made. Created self-releasing;
// main thread only.
class UVSprite : public engine::Sprite {
public:
    static constexpr const char* PROGRAM_NAME = "uv_shader";
    static constexpr const char* UNIFORM_NAME = "u_uv";

    // Nothing when the frame is missing or initialisation fails.
    static UVSprite* createWithSpriteFrameName(const std::string& frameName);
    static UVSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static UVSprite* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                       bool rotated = false);
    // The whole image file; nothing on failure.
    static UVSprite* create(const std::string& fileName);

    ~UVSprite() override;

    using Sprite::initWithTexture;
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                         bool rotated) override;
    bool initWithSpriteFrame(engine::SpriteFrame* frame) override;
    using Sprite::initWithFile;
    bool initWithFile(const std::string& fileName) override;

    // Stores the fractional parts (truncated toward zero): (1.25, -0.75) stays (0.25, -0.75).
    void setUV(float u, float v);
    const engine::Vec2& getUV() const { return _value; }

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

protected:
    UVSprite() = default;

private:
    void _useProgram();
    void _onDraw();

    engine::GLProgram* _program = nullptr;
    int _uniformLocation = -1;
    engine::CustomCommand _command;
    engine::Vec2 _value;
};

}  // namespace vexelLib
