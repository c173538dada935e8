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

// A sprite drawn with the "add_color" program: u_color is added to every texel in proportion
// to its alpha, so setAddColor(v) brightens towards white.
// Each frame, after the sprite and its children have queued their draws, a custom command
// pushes the value into the program's shared state, so a new value shows from the next frame
// on and sprites of the kind drawn in one frame share the last value. The program must be
// registered in the program cache before the first sprite is made. Created self-releasing;
// main thread only.
class AddColorSprite : public engine::Sprite {
public:
    static constexpr const char* PROGRAM_NAME = "add_color";
    static constexpr const char* UNIFORM_NAME = "u_color";

    // Nothing when the frame is missing or initialisation fails.
    static AddColorSprite* createWithSpriteFrameName(const std::string& frameName);
    static AddColorSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static AddColorSprite* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                             bool rotated = false);

    ~AddColorSprite() override;

    using Sprite::initWithTexture;
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                         bool rotated) override;
    bool initWithSpriteFrame(engine::SpriteFrame* frame) override;

    // Stores (r, g, b).
    void setAddColor(float r, float g, float b);
    // Stores (v, v, v).
    void setAddColor(float v);
    const engine::Vec3& getAddColor() const { return _value; }

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

protected:
    AddColorSprite() = default;

private:
    void _useProgram();
    void _onDraw();

    engine::GLProgram* _program = nullptr;
    int _uniformLocation = -1;
    engine::CustomCommand _command;
    engine::Vec3 _value;
};

}  // namespace vexelLib
