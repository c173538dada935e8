#pragma once

#include <string>

#include "platform/engine/CustomCommand.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Vec3.h"

namespace engine {
class GLProgram;
class SpriteFrame;
class Texture2D;
}  // namespace engine

namespace vexelLib {

// A sprite drawn with the "hsv_shader" program: texels shifted in hue and scaled in
// saturation and value; (0, 1, 1) leaves them as they are. A new sprite holds (0, 0, 0),
// which draws black until a value is set.
// Each frame, after the sprite and its children have queued their draws, a custom command
// pushes the value into the program's shared state, so a new value shows from the next frame
// on and sprites of the kind drawn in one frame share the last value. The program must be
// registered in the program cache before the first sprite is made. Created self-releasing;
// main thread only.
class HsvSprite : public engine::Sprite {
public:
    static constexpr const char* PROGRAM_NAME = "hsv_shader";
    static constexpr const char* UNIFORM_NAME = "u_hsv";

    // Nothing when the frame is missing or initialisation fails.
    static HsvSprite* createWithSpriteFrameName(const std::string& frameName);
    static HsvSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static HsvSprite* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                        bool rotated = false);

    ~HsvSprite() override;

    using Sprite::initWithTexture;
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                         bool rotated) override;
    bool initWithSpriteFrame(engine::SpriteFrame* frame) override;

    // Stores (hueDegrees / 360, saturation, value).
    void setHsv(float hueDegrees, float saturation, float value);
    const engine::Vec3& getHsv() const { return _value; }

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

protected:
    HsvSprite() = default;

private:
    void _useProgram();
    void _onDraw();

    engine::GLProgram* _program = nullptr;
    int _uniformLocation = -1;
    engine::CustomCommand _command;
    engine::Vec3 _value;
};

}  // namespace vexelLib
