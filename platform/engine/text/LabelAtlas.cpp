/*
 * Draws text from a grid image in which each cell pictures one character. Initialisation retains
 * the image and stores the cell size, setString reduces the text to a character count and a
 * content size, and draw decodes the text again and finds each cell through getCharacterRect. No
 * per-character data is kept between calls, and draw does its lookups only while the renderer
 * records pictures.
 */
#include "platform/engine/text/LabelAtlas.h"

#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/rendering/TextureCache.h"
#include "platform/engine/text/Label.h"

namespace engine {

LabelAtlas::~LabelAtlas() {
    if (_texture) _texture->release();
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, int startCharMap) {
    LabelAtlas* label = new LabelAtlas();
    if (label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap))
        return static_cast<LabelAtlas*>(label->autorelease());
    delete label;
    return nullptr;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile,
                                int itemWidth, int itemHeight, int startCharMap) {
    // Sizes above zero are a precondition of getCharacterRect, which divides by them.
    if (itemWidth <= 0 || itemHeight <= 0 || !Node::init()) return false;
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) return false;
    assignRetained(_texture, texture);
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startCharMap;
    _text = "\x01";  // differs from any text, so the first setString always lays out
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    // Counts characters rather than bytes, matching the decoding in draw: "é" is two bytes in
    // UTF-8 but takes one cell.
    _length = static_cast<int>(Label::utf8ToUtf32(text).size());
    setContentSize(Size(static_cast<float>(_length * _itemWidth), static_cast<float>(_itemHeight)));
}

bool LabelAtlas::getCharacterRect(char32_t c, int& x, int& y) const {
    // Before initialisation the item sizes are still 0, so this return also keeps the divisions
    // below from running.
    if (!_texture) return false;
    const int columns = _texture->getPixelsWide() / _itemWidth;
    const int rows = _texture->getPixelsHigh() / _itemHeight;
    const long index = static_cast<long>(c) - _startChar;
    if (columns <= 0 || rows <= 0 || index < 0 || index >= static_cast<long>(columns) * rows)
        return false;
    // Example: a 160 x 64 image with 16 x 16 cells has 10 columns and 4 rows. With start character
    // 48, "A" (65) has index 17, so column 7 and row 1, giving x = 112 and y = 16.
    x = static_cast<int>(index % columns) * _itemWidth;
    y = static_cast<int>(index / columns) * _itemHeight;
    return true;
}

void LabelAtlas::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!_texture || _length == 0) return;
    DrawCommand command = DrawCommand::forNode(*this, transform);
    command.textureName = _texture->getPath();
    command.kind = DrawCommand::Kind::PICTURE;
    command.texture = _texture;
    if (renderer->isRecordingPictures()) {
        const std::u32string text = Label::utf8ToUtf32(_text);
        const float w = static_cast<float>(_itemWidth), h = static_cast<float>(_itemHeight);
        for (size_t i = 0; i < text.size(); ++i) {
            int x = 0, y = 0;
            // A skipped character still leaves its gap, because the position of a piece comes from
            // i and not from the number of pieces.
            if (!getCharacterRect(text[i], x, y)) continue;
            command.pieces.push_back(DrawCommand::pieceFor(
                transform, Rect(static_cast<float>(i) * w, 0.0f, w, h),
                Rect(static_cast<float>(x), static_cast<float>(y), w, h), false, getContentSize()));
        }
    }
    renderer->addCommand(std::move(command));
}

}  // namespace engine
