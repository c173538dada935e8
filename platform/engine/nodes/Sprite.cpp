/*
 * Turns whatever picture a sprite is given into a SpriteFrame and draws it. Files, textures and
 * rectangles are wrapped in a frame of the sprite's own, and each new picture goes through
 * _showFrame, which sets the frame, texture, rectangle and rotation together so that they agree.
 * The factories delete a sprite whose initialiser fails and autorelease the others. Drawing starts
 * from _spriteCommand and adds the placed picture only while the renderer is recording pictures.
 */
#include "platform/engine/nodes/Sprite.h"

#include "platform/engine/nodes/SpriteFrame.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/rendering/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() {
    if (_spriteFrame) _spriteFrame->release();
    if (_texture) _texture->release();
}

Sprite* Sprite::create() { return createObject<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
    Sprite* sprite = new Sprite();
    // On success autorelease hands the creating reference to the pool; a sprite that failed was
    // not handed over, so it is deleted directly.
    if (sprite->initWithFile(filename)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    Sprite* sprite = new Sprite();
    if (sprite->initWithFile(filename, rect)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = new Sprite();
    if (sprite->initWithTexture(texture)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    Sprite* sprite = new Sprite();
    if (sprite->initWithTexture(texture, rect, rotated))
        return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = new Sprite();
    if (sprite->initWithSpriteFrame(frame)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = new Sprite();
    if (sprite->initWithSpriteFrameName(frameName))
        return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    return _initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    return _initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return _initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    return _initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return _initWithTexture(texture, rect, rotated);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !Node::init()) return false;
    _showFrame(frame, true);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame || !Node::init()) return false;
    _showFrame(frame, true);
    return true;
}

bool Sprite::_initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture || !Node::init()) return false;
    // With a zero offset and the rectangle's size as original size, the picture fills the content
    // area exactly. A rectangle of negative size gives no frame, and the initialiser fails.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, Vec2(), rect.size);
    if (!frame) return false;
    _showFrame(frame, true);
    return true;
}

// Without a frame the content size stays as it is, whatever resize says, because the function
// returns before that step.
void Sprite::_showFrame(SpriteFrame* frame, bool resize) {
    assignRetained(_spriteFrame, frame);
    if (!frame) {
        assignRetained(_texture, static_cast<Texture2D*>(nullptr));
        _rect = Rect();
        _rectRotated = false;
        return;
    }
    assignRetained(_texture, frame->getTexture());
    _rect = frame->getRect();
    _rectRotated = frame->isRotated();
    if (resize) setContentSize(frame->getOriginalSize());
}

// When a subclass clears _frameSetsContentSize, the new picture is stretched over the size the
// sprite already has.
void Sprite::setSpriteFrame(SpriteFrame* frame) { _showFrame(frame, _frameSetsContentSize); }

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        _showFrame(nullptr, false);
        return;
    }
    // Must be read before _showFrame replaces _texture; it decides both what the new frame covers
    // and whether the sprite is resized.
    bool hadPicture = _texture != nullptr;
    Rect rect = hadPicture ? _rect : Rect(Vec2(), texture->getContentSize());
    // With a picture, the current content size becomes the new frame's original size, so a sprite
    // set to 200 x 100 keeps that size and draw scales its frame by 1. Without one, a 64 x 32
    // texture gives a 64 x 32 sprite.
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(texture, rect, hadPicture && _rectRotated, Vec2(),
                                       hadPicture ? getContentSize() : rect.size);
    _showFrame(frame, !hadPicture);
}

void Sprite::setTexture(const std::string& filename) {
    setTexture(TextureCache::getInstance()->addImage(filename));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    if (!_texture) {
        // Nothing to show a rectangle of; only the size changes.
        _rect = rect;
        _rectRotated = rotated;
        setContentSize(untrimmedSize);
        return;
    }
    // The new frame retains the texture before _showFrame lets go of the old frame, so the texture
    // survives the swap. A rectangle of negative size gives a null frame, which clears the
    // picture; the content size below is set all the same.
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(_texture, rect, rotated, Vec2(), untrimmedSize);
    _showFrame(frame, false);
    setContentSize(untrimmedSize);
}

DrawCommand Sprite::_spriteCommand(const AffineTransform& transform) const {
    DrawCommand command = DrawCommand::forNode(*this, transform);
    command.frameName = _spriteFrame ? _spriteFrame->getName() : std::string();
    command.textureName = _texture ? _texture->getPath() : std::string();
    command.blendFunc = _blendFunc;
    command.flippedX = _flippedX;
    command.flippedY = _flippedY;
    command.kind = DrawCommand::Kind::PICTURE;
    command.texture = _texture;
    return command;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!_texture) return;
    DrawCommand command = _spriteCommand(transform);
    // Outside picture recording the command goes out without a placed picture, and the work below
    // is skipped.
    if (!renderer->isRecordingPictures()) {
        renderer->addCommand(std::move(command));
        return;
    }
    // The frame's rectangle at its place in the original size, stretched with the content.
    const Size& content = getContentSize();
    const Size original = _spriteFrame ? _spriteFrame->getOriginalSize() : _rect.size;
    const Vec2 offset = _spriteFrame ? _spriteFrame->getOffset() : Vec2();
    // An original size of zero would divide by zero, so that direction is left unscaled.
    const float sx = original.width > 0.0f ? content.width / original.width : 1.0f;
    const float sy = original.height > 0.0f ? content.height / original.height : 1.0f;
    // Half the trimmed-away space plus the offset gives the lower left corner. A 60 x 40 rectangle
    // in a 100 x 80 original with offset (5, -3), shown at 200 x 80, has sx = 2 and sy = 1: x =
    // (20 + 5) * 2 = 50, y = 20 - 3 = 17, size 120 x 40.
    const Rect local(((original.width - _rect.size.width) * 0.5f + offset.x) * sx,
                     ((original.height - _rect.size.height) * 0.5f + offset.y) * sy,
                     _rect.size.width * sx, _rect.size.height * sy);
    command.hasPicture = true;
    command.picture =
        DrawCommand::pieceFor(transform, local, _rect, _rectRotated, content, _flippedX, _flippedY);
    renderer->addCommand(std::move(command));
}

Ref* Sprite::getAnimationFrame() const { return _spriteFrame; }

// An object that is not a SpriteFrame casts to null and clears the picture, just as null does.
void Sprite::setAnimationFrame(Ref* frame) { setSpriteFrame(dynamic_cast<SpriteFrame*>(frame)); }

}  // namespace engine
