/*
 * Builds reference-counted frames; the short factory passes on to the full one with no rotation,
 * no offset and the rectangle's size as the original size.
 */
#include "platform/engine/nodes/SpriteFrame.h"

#include "platform/engine/rendering/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    // Written as !(x >= 0) so that a NaN size is refused too; a size of zero passes.
    if (!texture || !(rect.size.width >= 0.0f) || !(rect.size.height >= 0.0f)) return nullptr;
    SpriteFrame* frame = new SpriteFrame();
    texture->retain();
    frame->_texture = texture;
    frame->_rect = rect;
    frame->_rotated = rotated;
    frame->_offset = offset;
    frame->_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

}  // namespace engine
