#pragma once

#include <string>

#include "platform/engine/actions/Animation.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/nodes/Node.h"
#include "platform/engine/rendering/BlendFunc.h"
#include "platform/engine/rendering/Renderer.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A node that shows one picture: a sprite frame, or a rectangle of a texture. Its content
// size is the frame's original size (or the rectangle's size), its anchor (0.5, 0.5).
// Main thread only.
//
// Ownership: create* returns an autoreleased sprite, or nullptr when the frame, texture or
// image file does not exist. The sprite retains its frame and texture.
//
// Each initialiser calls no other virtual initialiser, so a subclass that overrides
// several runs each override once per creation.
//
// A sprite without a picture (empty, or after a frame name that is not in the cache, such
// as "") draws nothing and keeps its content size. Drawing records one command over the
// content rectangle with the frame's name, the texture's path, the blend function and the
// flips (the quad stays the content rectangle: a flip mirrors the picture inside it).
class Sprite : public Node, public FrameAnimatable {
public:
    Sprite();
    ~Sprite() override;

    // An empty sprite: no picture, content size (0, 0).
    static Sprite* create();
    // The whole image file, or a rectangle of it (pixels from its top left).
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame of the sprite-frame cache by that name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    // False for a missing or unreadable image file.
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    // False for a null texture. The rectangle may exceed the texture (repeat wrapping).
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    // False for a null frame.
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    // False when the cache has no frame of that name.
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // ---- The picture ----
    // Shows the frame (retained); the content size becomes its original size. Null shows
    // no picture.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // The cache's frame of that name; a name the cache lacks shows no picture.
    void setSpriteFrame(const std::string& frameName);
    // The frame shown, or nullptr. A sprite made from a texture shows a frame of its own
    // made from the texture and rectangle.
    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame && frame == _spriteFrame; }

    // The whole texture of the frame (for a sheet, the whole sheet), or nullptr.
    Texture2D* getTexture() const { return _texture; }
    // A sprite without a picture takes the whole texture; otherwise the rectangle stays.
    virtual void setTexture(Texture2D* texture);
    virtual void setTexture(const std::string& filename);
    // The content size becomes the rectangle's size (or untrimmedSize).
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    // ---- Frame animation ----
    Ref* getAnimationFrame() const override;
    void setAnimationFrame(Ref* frame) override;

protected:
    // The sprite's command without its picture: names, blend function, flips, texture.
    DrawCommand _spriteCommand(const AffineTransform& transform) const;

    // For the nine-slice sprite: a new frame keeps the content size when this is false.
    bool _frameSetsContentSize = true;

private:
    // Shared by the initialisers (not virtual, see above).
    bool _initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    void _showFrame(SpriteFrame* frame, bool resize);

    SpriteFrame* _spriteFrame = nullptr;
    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blendFunc;
};

}  // namespace engine
