#pragma once

#include <string>

#include "platform/engine/base/Ref.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Size.h"
#include "platform/engine/math/Vec2.h"

namespace engine {

class Texture2D;

// One picture of a texture: its rectangle on the texture (in pixels, origin at the
// texture's top left, as sheets give it), whether it is stored rotated (then it occupies
// height x width pixels of the texture, turned 90 degrees clockwise), the offset of the
// trimmed picture from the centre of the original, and the original (untrimmed) size. A
// sprite showing the frame takes the original size as its content size.
// Main thread only. create* returns an autoreleased frame; the frame retains its texture.
class SpriteFrame : public Ref {
public:
    // nullptr for a null texture or a rectangle of negative size.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

    // The name the frame has in the sprite-frame cache (given when added), or "".
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

private:
    SpriteFrame() = default;

    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
    std::string _name;
};

}  // namespace engine
