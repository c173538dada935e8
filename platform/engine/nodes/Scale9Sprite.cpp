/*
 * Draws a sprite frame as a three by three grid fitted to the content size, with the outer rows
 * and columns keeping their size while the middle ones stretch. _frameCaps turns the cap insets
 * into four border widths measured on the frame, and _caps shrinks them when the content is too
 * small to hold them. getSliceRects lays out the grid in node space from the shrunk borders, and
 * draw pairs each slice with the matching part of the frame.
 */
#include "platform/engine/nodes/Scale9Sprite.h"

#include <algorithm>

#include "platform/engine/nodes/SpriteFrame.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/rendering/Renderer.h"

namespace engine {

Scale9Sprite::Scale9Sprite() { _frameSetsContentSize = false; }

Scale9Sprite* Scale9Sprite::create() { return createObject<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrameName(frameName, Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                      const Rect& capInsets) {
    // The object joins the autorelease pool only once init succeeds. On failure nobody else holds
    // it, so it is deleted directly and the caller gets nullptr.
    Scale9Sprite* sprite = new Scale9Sprite();
    if (sprite->initWithSpriteFrameName(frameName, capInsets))
        return static_cast<Scale9Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWithSpriteFrame(frame, Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    Scale9Sprite* sprite = new Scale9Sprite();
    if (sprite->initWithSpriteFrame(frame, capInsets))
        return static_cast<Scale9Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    // Stored as given; _frameCaps limits the insets to the frame each time they are used.
    _capInsets = capInsets;
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    if (!Sprite::initWithSpriteFrameName(frameName)) return false;
    _capInsets = capInsets;
    return true;
}

Size Scale9Sprite::getOriginalSize() const {
    SpriteFrame* frame = getSpriteFrame();
    return frame ? frame->getOriginalSize() : Size();
}

// The insets mark the stretching middle, measured from the frame's top left. On a 90 by 60 frame,
// a rect at (10, 5) of 60 by 40 gives left 10, right 20, top 5 and bottom 15; a default rect means
// thirds, so 30, 30, 20 and 20. Without a frame all four are zero.
void Scale9Sprite::_frameCaps(float& left, float& right, float& top, float& bottom) const {
    Size original = getOriginalSize();
    float w = original.width, h = original.height;
    Rect r = _capInsets;
    if (r == Rect()) r = Rect(w / 3.0f, h / 3.0f, w / 3.0f, h / 3.0f);
    float x0 = std::clamp(r.origin.x, 0.0f, w);
    // The lower bound x0 keeps the far edge from passing the near one, so the borders never add up
    // to more than the width. A negative inset width counts as zero.
    float x1 = std::clamp(r.origin.x + std::max(r.size.width, 0.0f), x0, w);
    float y0 = std::clamp(r.origin.y, 0.0f, h);
    float y1 = std::clamp(r.origin.y + std::max(r.size.height, 0.0f), y0, h);
    left = x0;
    right = w - x1;
    top = y0;
    bottom = h - y1;
}

// The outputs run bottom then top here but top then bottom in _frameCaps, and as all are floats
// the compiler won't catch a swap.
void Scale9Sprite::_caps(float& left, float& right, float& bottom, float& top) const {
    _frameCaps(left, right, top, bottom);
    const Size& size = getContentSize();
    float cw = std::max(size.width, 0.0f), ch = std::max(size.height, 0.0f);
    if (left + right > cw && left + right > 0.0f) {
        // Borders of 10 and 20 in a width of 15 give k 0.5, so 5 and 10. The second comes from
        // subtraction, so that the two fill the width and the middle column vanishes. Each axis
        // shrinks on its own.
        float k = cw / (left + right);
        left *= k;
        right = cw - left;
    }
    if (top + bottom > ch && top + bottom > 0.0f) {
        float k = ch / (top + bottom);
        bottom *= k;
        top = ch - bottom;
    }
}

// Like the other three getters, this gives the border as laid out at the current content size,
// which can be smaller than the inset on the frame.
float Scale9Sprite::getInsetLeft() const {
    float l, r, b, t;
    _caps(l, r, b, t);
    return l;
}

float Scale9Sprite::getInsetRight() const {
    float l, r, b, t;
    _caps(l, r, b, t);
    return r;
}

float Scale9Sprite::getInsetBottom() const {
    float l, r, b, t;
    _caps(l, r, b, t);
    return b;
}

float Scale9Sprite::getInsetTop() const {
    float l, r, b, t;
    _caps(l, r, b, t);
    return t;
}

std::array<Rect, 9> Scale9Sprite::getSliceRects() const {
    float l, r, b, t;
    _caps(l, r, b, t);
    const Size& size = getContentSize();
    float cw = std::max(size.width, 0.0f), ch = std::max(size.height, 0.0f);
    // With content 100 by 80 and borders of 30 at the sides and 20 above and below, the cuts are
    // 0, 30, 70, 100 and 0, 20, 60, 80. Slice 4, the centre, is then 40 by 40 at (30, 20).
    const float xs[4] = {0.0f, l, cw - r, cw};
    const float ys[4] = {0.0f, b, ch - t, ch};
    std::array<Rect, 9> slices;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            slices[row * 3 + col] =
                Rect(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
    return slices;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    SpriteFrame* frame = getSpriteFrame();
    if (!getTexture() || !frame) return;
    DrawCommand command = _spriteCommand(transform);
    if (renderer->isRecordingPictures()) {
        // The frame's columns and rows in its pixels (from its top left), cut by the caps.
        float left, right, top, bottom;
        // Taken from the frame, not from _caps: when the content is small, the whole border
        // picture is squeezed into the smaller slice instead of being cropped.
        _frameCaps(left, right, top, bottom);
        const Rect& rect = frame->getRect();
        const float w = rect.size.width, h = rect.size.height;
        const float xs[4] = {0.0f, left, w - right, w};
        const float ys[4] = {h, h - bottom, top, 0.0f};  // bottom row first, as the slices
        const std::array<Rect, 9> slices = getSliceRects();
        command.pieces.reserve(9);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const Rect& slice = slices[static_cast<size_t>(row * 3 + col)];
                // A column or row squeezed to nothing has no area to fill, so fewer than nine
                // pieces may be recorded.
                if (slice.size.width <= 0.0f || slice.size.height <= 0.0f) continue;
                // These rows count down from the frame's top, so the upper edge is ys[row + 1].
                // With height 60 and borders of 20, row 0 starts at 40 and is 20 high: the bottom
                // strip.
                const Rect part(xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]);
                command.pieces.push_back(DrawCommand::pieceFor(
                    transform, slice, DrawCommand::subTextureRect(rect, frame->isRotated(), part),
                    frame->isRotated(), getContentSize(), isFlippedX(), isFlippedY()));
            }
        }
    }
    renderer->addCommand(std::move(command));
}

}  // namespace engine
