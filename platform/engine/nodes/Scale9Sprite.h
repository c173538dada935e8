#pragma once

#include <array>
#include <string>

#include "platform/engine/math/Rect.h"
#include "platform/engine/nodes/Sprite.h"

namespace engine {

// A nine-slice sprite: a frame cut by its cap insets into corners that keep their size,
// edges that stretch one way and a centre that stretches both ways, drawn over a content
// size that is free. Anchor (0.5, 0.5), position (0, 0); the content size starts as the
// frame's original size. Main thread only; create* returns an autoreleased sprite, or
// nullptr when the frame does not exist.
//
// Cap insets are the stretching rectangle in the frame's pixels, origin at its top left
// (as sheets give rectangles): (37, 35, 1, 1) on a 75 x 71 frame keeps 37 columns left and
// right and 35 rows above and below. Decisions:
// - Insets (0, 0, 0, 0) mean the middle third both ways; insets reaching outside the frame
//   are clipped to it.
// - A content size smaller than two caps together shrinks both caps in proportion and
//   the middle to nothing.
// - A new frame keeps the content size and the cap insets.
// Drawing records one command over the content rectangle (the slices are getSliceRects;
// its pieces, when recorded, show the frame's nine parts over them).
class Scale9Sprite : public Sprite {
public:
    Scale9Sprite();

    static Scale9Sprite* create();
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    virtual bool initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
    using Sprite::initWithSpriteFrame;
    using Sprite::initWithSpriteFrameName;

    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    // As given (before the defaults and clipping above).
    const Rect& getCapInsets() const { return _capInsets; }
    // The frame's original size (what the insets are measured in); (0, 0) without a frame.
    Size getOriginalSize() const;

    // The caps in use, in points: widths of the left and right columns and heights of the
    // bottom and top rows at the current content size.
    float getInsetLeft() const;
    float getInsetRight() const;
    float getInsetBottom() const;
    float getInsetTop() const;
    // The nine slices in the node's space (origin bottom left), row by row from the
    // bottom: bottom-left, bottom, bottom-right, left, centre, right, top-left, top,
    // top-right.
    std::array<Rect, 9> getSliceRects() const;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    // Caps of the frame in pixels: left, right, top, bottom.
    void _frameCaps(float& left, float& right, float& top, float& bottom) const;
    void _caps(float& left, float& right, float& bottom, float& top) const;

    Rect _capInsets;
};

}  // namespace engine
