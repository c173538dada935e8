#pragma once

#include <string>

#include "platform/engine/nodes/Node.h"

namespace engine {

class Texture2D;

// A character-map label: fixed-width cells of one image, row by row from its top left,
// the first cell showing the character `startCharMap`. Every character of the text takes
// one cell width (a character before the map's start or past its end shows an empty
// cell); content size = number of characters x item width, by item height. Anchor (0, 0).
// Drawing records one command over the content rectangle with the map's path.
// Main thread only; create returns an autoreleased label or nullptr.
class LabelAtlas : public Node {
public:
    LabelAtlas() = default;
    ~LabelAtlas() override;

    // nullptr when the image file is missing or not a PNG, or an item size is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile,
                              int itemWidth, int itemHeight, int startCharMap);
    virtual bool initWithString(const std::string& text, const std::string& charMapFile,
                                int itemWidth, int itemHeight, int startCharMap);

    // UTF-8.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // In Unicode characters.
    int getStringLength() const { return _length; }

    Texture2D* getTexture() const { return _texture; }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    int getStartChar() const { return _startChar; }
    // The cell a character shows (pixels from the map's top left), or false for none.
    bool getCharacterRect(char32_t c, int& x, int& y) const;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    Texture2D* _texture = nullptr;
    std::string _text;
    int _length = 0;
    int _itemWidth = 0;
    int _itemHeight = 0;
    int _startChar = 0;
};

}  // namespace engine
