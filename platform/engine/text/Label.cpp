/*
 * Lays out a string in a bitmap font or with fixed TrueType metrics and sends it to the renderer
 * as one draw command. The setters store a changed value and run _layout, which measures the
 * characters, breaks them into lines and fills _letterInfo with one entry per UTF-32 character.
 * draw and getLetter read that table, so it has to match _utf32 whenever they run. Whether _font
 * is set decides between bitmap and TrueType handling. Letter sprites are made on request in
 * _letters and brought back into step at the end of a layout.
 */
#include "platform/engine/text/Label.h"

#include <algorithm>

#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/text/BMFontConfiguration.h"

namespace engine {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// U+3000 also lies in the ranges of isFullWidth, so _layout tests for a space first; in TrueType
// text it gets the full-width advance but no picture.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000; }

}  // namespace

// ---------------------------------------------------------------- UTF-8

std::u32string Label::utf8ToUtf32(const std::string& text) {
    // A malformed sequence costs one byte and yields one U+FFFD, then decoding resumes at the next
    // byte: a text ending in E3 81 gives two of them, one for the cut-off lead byte and one for
    // the stray continuation byte.
    std::u32string out;
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t cp;
        char32_t minimum;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // minimum is the smallest value that needs this many bytes. C3 A9 decodes to (3 << 6)
            // | 0x29 = 0xE9 and passes; C0 80 decodes to 0, below 0x80, and is refused.
            extra = 1, cp = c & 0x1F, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, minimum = 0x10000;
        } else {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        bool ok = i + static_cast<size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string Label::utf32ToUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and values past U+10FFFF have no UTF-8 form, so a text holding them does not
        // convert back to the same characters.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool Label::isFullWidth(char32_t c) {
    static constexpr char32_t ranges[][2] = {
        {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
        {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
    };
    if (c < 0x1100) return false;
    for (const auto& r : ranges)
        if (c >= r[0] && c <= r[1]) return true;
    return false;
}

// ---------------------------------------------------------------- creation

Label::Label(TextHAlignment hAlignment, TextVAlignment vAlignment)
    : _hAlignment(hAlignment), _vAlignment(vAlignment) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Label::~Label() {
    for (Sprite* letter : _letters)
        if (letter) letter->release();
    if (_font) _font->release();
}

Label* Label::create() { return createObject<Label>(); }

Label* Label::createWithBMFont(const std::string& bmfontFilePath, const std::string& text,
                               TextHAlignment hAlignment, int maxLineWidth,
                               const Vec2& imageOffset) {
    // Until autorelease is called the label belongs to this method, so a failed init deletes it
    // directly.
    Label* label = new Label();
    if (label->initWithBMFont(bmfontFilePath, text, hAlignment, maxLineWidth, imageOffset))
        return static_cast<Label*>(label->autorelease());
    delete label;
    return nullptr;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath,
                            float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    Label* label = new Label();
    if (label->initWithTTF(text, fontFilePath, fontSize, dimensions, hAlignment, vAlignment))
        return static_cast<Label*>(label->autorelease());
    delete label;
    return nullptr;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text,
                            TextHAlignment hAlignment, int maxLineWidth) {
    Label* label = new Label();
    if (label->initWithTTF(config, text, hAlignment, maxLineWidth))
        return static_cast<Label*>(label->autorelease());
    delete label;
    return nullptr;
}

// The font comes early because its failure ends the init. The string comes last, so the setters
// before it lay out an empty text and the characters of a new label are placed once.
bool Label::initWithBMFont(const std::string& bmfontFilePath, const std::string& text,
                           TextHAlignment hAlignment, int maxLineWidth, const Vec2& imageOffset) {
    if (!Node::init()) return false;
    _hAlignment = hAlignment;
    if (!setBMFontFilePath(bmfontFilePath, imageOffset)) return false;
    setMaxLineWidth(static_cast<float>(maxLineWidth));
    setString(text);
    return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    if (!setTTFConfig(TTFConfig(fontFilePath, fontSize))) return false;
    setDimensions(dimensions.width, dimensions.height);
    setString(text);
    return true;
}

bool Label::initWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                        int maxLineWidth) {
    if (!Node::init()) return false;
    _hAlignment = hAlignment;
    if (!setTTFConfig(config)) return false;
    setMaxLineWidth(static_cast<float>(maxLineWidth));
    setString(text);
    return true;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(fontSize > 0.0f)) return nullptr;
    Label* label = new Label(hAlignment, vAlignment);
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    // Set directly, not through setTTFConfig, so an empty font name is accepted here.
    label->_ttfConfig = TTFConfig(fontName, fontSize);
    label->updateShaderProgram();
    label->setDimensions(dimensions.width, dimensions.height);
    label->setString(text);
    // The two setters above return early when given what the label already holds (no text, no
    // dimensions); this call lays the label out in that case too.
    label->_layout();
    return static_cast<Label*>(label->autorelease());
}

// ---------------------------------------------------------------- font

bool Label::setBMFontFilePath(const std::string& bmfontFilePath, const Vec2& imageOffset,
                              float fontSize) {
    // Loaded before a member changes, so on failure the label keeps its former font and layout.
    BMFontConfiguration* font = BMFontConfiguration::create(bmfontFilePath);
    if (!font) return false;
    assignRetained(_font, font);
    _labelType = LabelType::BMFONT;
    _bmFontPath = bmfontFilePath;
    _bmFontSize = fontSize > 0.0f ? fontSize : 0.0f;
    _imageOffset = imageOffset;
    updateShaderProgram();
    _layout();
    return true;
}

bool Label::setTTFConfig(const TTFConfig& config) {
    if (config.fontFilePath.empty() || !(config.fontSize > 0.0f)) return false;
    // Clearing _font is what switches measuring, layout and drawing to TrueType: they test it, not
    // _labelType.
    assignRetained(_font, static_cast<BMFontConfiguration*>(nullptr));
    _labelType = LabelType::TTF;
    _bmFontPath.clear();
    _ttfConfig = config;
    updateShaderProgram();
    _layout();
    return true;
}

void Label::updateShaderProgram() { setGLProgramState(nullptr); }

Texture2D* Label::getTexture() const { return _font ? _font->getTexture() : nullptr; }

// Scale from the size the glyphs were drawn at to the size asked for: 48 with a size 32 font gives
// 1.5, so a line height of 38 becomes 57. It stays 1 when either size is absent.
float Label::_fontScale() const {
    if (!_font || _bmFontSize <= 0.0f || _font->getFontSize() <= 0) return 1.0f;
    return _bmFontSize / static_cast<float>(_font->getFontSize());
}

float Label::getLineHeight() const {
    if (_font) return _font->getLineHeight() * _fontScale();
    return _ttfConfig.fontSize * TTF_LINE_HEIGHT;
}

// Two flags steer the layout. Without present (a carriage return, or a character the bitmap font
// lacks) the character is left off its line, with no advance and no kerning. Without picture (a
// space, an empty rectangle) it moves the pen but yields no letter. Offsets and sizes are scaled,
// while textureRect stays in page pixels.
Label::Metric Label::_metric(char32_t c) const {
    Metric m;
    if (c == U'\r') return m;  // of a "\r\n" pair: no character of its own
    if (_font) {
        const BMFontGlyph* glyph = _font->getGlyph(c);
        if (!glyph) return m;
        float scale = _fontScale();
        m.present = true;
        m.advance = glyph->xAdvance * scale;
        m.picture = !isSpace(c) && glyph->rect.size.width > 0.0f && glyph->rect.size.height > 0.0f;
        m.xOffset = glyph->xOffset * scale;
        m.yOffset = glyph->yOffset * scale;
        m.size = Size(glyph->rect.size.width * scale, glyph->rect.size.height * scale);
        m.textureRect = glyph->rect;
        return m;
    }
    const float size = _ttfConfig.fontSize;
    m.present = true;
    m.advance = size * (isFullWidth(c) ? TTF_FULL_WIDTH_ADVANCE : TTF_ADVANCE);
    m.picture = !isSpace(c);
    m.size = Size(m.advance, size * TTF_LINE_HEIGHT);
    return m;
}

// The font's amount follows the scale, the additional kerning does not: -2 at scale 1.5 with 1
// extra gives -3 + 1 = -2.
float Label::_kerning(char32_t first, char32_t second) const {
    return (_font ? _font->getKerning(first, second) * _fontScale() : 0.0f) + _additionalKerning;
}

// ---------------------------------------------------------------- text and layout

void Label::setString(const std::string& text) {
    // Setting the same text again leaves the letter sprites as the game changed them; a layout
    // would reset their position and visibility.
    if (text == _text) return;
    _text = text;
    _utf32 = utf8ToUtf32(text);
    _layout();
}

void Label::setAlignment(TextHAlignment hAlignment) { setHorizontalAlignment(hAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == _hAlignment && vAlignment == _vAlignment) return;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    _layout();
}

void Label::setHorizontalAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, _vAlignment);
}

void Label::setVerticalAlignment(TextVAlignment vAlignment) {
    setAlignment(_hAlignment, vAlignment);
}

void Label::setLineSpacing(float spacing) {
    if (spacing == _lineSpacing) return;
    _lineSpacing = spacing;
    _layout();
}

void Label::setAdditionalKerning(float kerning) {
    if (kerning == _additionalKerning) return;
    _additionalKerning = kerning;
    _layout();
}

void Label::setMaxLineWidth(float maxLineWidth) {
    // 0 means no wrapping, and negative widths count as 0. _layout falls back on this width when
    // the dimensions give none.
    maxLineWidth = std::max(maxLineWidth, 0.0f);
    if (maxLineWidth == _maxLineWidth) return;
    _maxLineWidth = maxLineWidth;
    _layout();
}

void Label::setDimensions(float width, float height) {
    // Each side counts by itself: at 0 it follows the text, and a positive width also sets where
    // lines wrap.
    Size dimensions(std::max(width, 0.0f), std::max(height, 0.0f));
    if (dimensions == _dimensions) return;
    _dimensions = dimensions;
    _layout();
}

// Measures the characters, distributes them over lines, then turns the lines into positions with y
// running up from the label's bottom. Lines hold indices into _utf32, so a letter keeps its number
// however the text breaks.
void Label::_layout() {
    const size_t n = _utf32.size();
    std::vector<Metric> metrics(n);
    for (size_t i = 0; i < n; ++i) metrics[i] = _metric(_utf32[i]);

    struct Line {
        std::vector<size_t> chars;  // indices of the characters placed on it
        float width = 0.0f;
    };
    std::vector<Line> lines;
    const float wrap = _dimensions.width > 0.0f ? _dimensions.width : _maxLineWidth;

    // Width of `line` with the characters [from, to) appended.
    auto widthWith = [&](const Line& line, size_t from, size_t to) {
        // Kerning applies between characters of the same line, and prev passes over absent ones,
        // so the two sides of a missing character are kerned as neighbours.
        float w = line.width;
        char32_t prev = line.chars.empty() ? 0 : _utf32[line.chars.back()];
        bool first = line.chars.empty();
        for (size_t k = from; k < to; ++k) {
            if (!metrics[k].present) continue;
            if (!first) w += _kerning(prev, _utf32[k]);
            w += metrics[k].advance;
            prev = _utf32[k];
            first = false;
        }
        return w;
    };
    auto append = [&](Line& line, size_t from, size_t to) {
        line.width = widthWith(line, from, to);
        for (size_t k = from; k < to; ++k)
            if (metrics[k].present) line.chars.push_back(k);
    };
    // The width is rebuilt from the kept characters because a dropped space had added its kerning
    // as well as its advance.
    auto dropTrailingSpaces = [&](Line& line) {
        while (!line.chars.empty() && isSpace(_utf32[line.chars.back()])) line.chars.pop_back();
        Line rebuilt;
        for (size_t k : line.chars) append(rebuilt, k, k + 1);
        line = rebuilt;
    };

    if (n > 0) {
        lines.emplace_back();
        // True once a line has begun by wrapping: spaces at such a start are dropped, while those
        // that open the text or follow a line break stay as indentation.
        bool wrappedStart = false;
        for (size_t i = 0; i < n;) {
            char32_t c = _utf32[i];
            if (c == U'\n') {
                lines.emplace_back();
                wrappedStart = false;
                ++i;
                continue;
            }
            // The unit placed next, [i, end), is a run of narrow characters, or a single space or
            // full-width character. Japanese text can therefore break between two characters,
            // while a Latin word is kept together if it fits on a line.
            size_t end = i + 1;
            bool space = isSpace(c);
            if (!space && !isFullWidth(c)) {
                while (end < n && _utf32[end] != U'\n' && !isSpace(_utf32[end]) &&
                       !isFullWidth(_utf32[end]))
                    ++end;
            }
            Line* line = &lines.back();
            if (space) {
                // Spaces may run past the wrap width; they go when the next unit moves to a new
                // line.
                if (!(wrappedStart && line->chars.empty())) append(*line, i, end);
                i = end;
                continue;
            }
            if (wrap > 0.0f && widthWith(*line, i, end) > wrap) {
                // With advances of 10 and a wrap of 35, "ab cd" would reach 50 at "cd": the first
                // line loses its space, ends at 20, and "cd" opens the next. A line holding
                // nothing but spaces is emptied and reused, so no blank line appears above the
                // word.
                bool hasWord = false;
                for (size_t k : line->chars)
                    if (!isSpace(_utf32[k])) hasWord = true;
                if (hasWord) {
                    dropTrailingSpaces(*line);
                    lines.emplace_back();
                    line = &lines.back();
                    wrappedStart = true;
                } else if (!line->chars.empty()) {
                    line->chars.clear();
                    line->width = 0.0f;
                }
                if (widthWith(*line, i, end) > wrap) {
                    // A word wider than the line breaks between its characters.
                    for (size_t k = i; k < end; ++k) {
                        // An empty line accepts a character even when that alone is wider than the
                        // wrap; otherwise a blank line would be put before it.
                        if (!line->chars.empty() && widthWith(*line, k, k + 1) > wrap) {
                            lines.emplace_back();
                            line = &lines.back();
                            wrappedStart = true;
                        }
                        append(*line, k, k + 1);
                    }
                    i = end;
                    continue;
                }
            }
            append(*line, i, end);
            i = end;
        }
    }

    // Place the lines.
    const float lineHeight = getLineHeight();
    _numLines = static_cast<int>(lines.size());
    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    // Spacing lies between lines, not after the last: three lines of 20 with spacing 4 take 68.
    // The lower bound matters for strongly negative spacing.
    const float textHeight =
        _numLines > 0 ? std::max(0.0f, _numLines * lineHeight + (_numLines - 1) * _lineSpacing)
                      : 0.0f;
    const float width = _dimensions.width > 0.0f ? _dimensions.width : widest;
    const float height = _dimensions.height > 0.0f ? _dimensions.height : textHeight;
    // The y of the first line's upper edge. In a box 100 high, text 40 high starts at 100 when
    // aligned to the top, 70 when centred and 40 at the bottom. Centred text taller than the box
    // sticks out equally above and below.
    float top = height;
    if (_vAlignment == TextVAlignment::CENTER)
        top -= (height - textHeight) * 0.5f;
    else if (_vAlignment == TextVAlignment::BOTTOM)
        top -= height - textHeight;

    // Characters left off the lines keep an invalid entry, so an index in this table is also the
    // index in the text.
    _letterInfo.assign(n, Letter{});
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float pen = 0.0f;
        if (_hAlignment == TextHAlignment::CENTER)
            pen = (width - line.width) * 0.5f;
        else if (_hAlignment == TextHAlignment::RIGHT)
            pen = width - line.width;
        const float lineTop = top - static_cast<float>(li) * (lineHeight + _lineSpacing);
        for (size_t j = 0; j < line.chars.size(); ++j) {
            size_t k = line.chars[j];
            if (j > 0) pen += _kerning(_utf32[line.chars[j - 1]], _utf32[k]);
            const Metric& m = metrics[k];
            Letter& letter = _letterInfo[k];
            letter.valid = m.picture;
            letter.size = m.size;
            letter.textureRect = m.textureRect;
            float left = pen + m.xOffset;
            // The centre of the picture. A bitmap glyph hangs from the top of its line: lineTop
            // 38, yOffset 3 and height 32 give 38 - 3 - 16 = 19. A TrueType box is as high as the
            // line and sits in its middle.
            float y =
                _font ? lineTop - m.yOffset - m.size.height * 0.5f : lineTop - lineHeight * 0.5f;
            letter.position = Vec2(left + m.size.width * 0.5f, y);
            pen += m.advance;
        }
    }
    setContentSize(Size(width, height));
    // Covers the sprites made so far, including those past the end of a shorter text, which are
    // hidden but kept for a longer one.
    for (size_t i = 0; i < _letters.size(); ++i) _applyLetter(i);
}

void Label::_applyLetter(size_t index) {
    Sprite* sprite = _letters[index];
    if (!sprite) return;
    if (index >= _letterInfo.size() || !_letterInfo[index].valid) {
        sprite->setVisible(false);
        return;
    }
    const Letter& letter = _letterInfo[index];
    Texture2D* page = getTexture();
    if (page) {
        if (sprite->getTexture() != page) sprite->setTexture(page);
        sprite->setTextureRect(letter.textureRect, false, letter.size);
    } else {
        sprite->setContentSize(letter.size);
    }
    sprite->setPosition(letter.position);
    sprite->setVisible(true);
}

// The index counts UTF-32 characters, with spaces and line breaks included, though these give
// nullptr for want of a picture. A sprite stays tied to its index, so after setString it can show
// another character.
Sprite* Label::getLetter(int letterIndex) {
    if (letterIndex < 0 || static_cast<size_t>(letterIndex) >= _letterInfo.size()) return nullptr;
    const size_t index = static_cast<size_t>(letterIndex);
    if (!_letterInfo[index].valid) return nullptr;
    if (_letters.size() <= index) _letters.resize(index + 1, nullptr);
    if (!_letters[index]) {
        Sprite* sprite = Sprite::create();
        // The label's own reference, given back in the destructor. The sprite is not added as a
        // child here; draw reads its state instead.
        sprite->retain();
        _letters[index] = sprite;
        _applyLetter(index);
    }
    return _letters[index];
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (_utf32.empty()) return;
    DrawCommand command = DrawCommand::forNode(*this, transform);
    Texture2D* page = getTexture();
    command.textureName = page ? page->getPath() : _ttfConfig.fontFilePath;
    command.kind = DrawCommand::Kind::PICTURE;
    command.texture = page;
    // The command goes out in either case; the pieces, one per visible letter, are built while the
    // renderer records pictures.
    if (renderer->isRecordingPictures()) {
        const Size& content = getContentSize();
        command.pieces.reserve(_letterInfo.size());
        for (size_t k = 0; k < _letterInfo.size(); ++k) {
            const Letter& letter = _letterInfo[k];
            if (!letter.valid) continue;
            Sprite* sprite = k < _letters.size() ? _letters[k] : nullptr;
            DrawPiece piece;
            if (sprite) {
                // A letter the game has moved, hidden, scaled or tinted shows as it stands.
                if (!sprite->isVisible()) continue;
                // The box here is in the sprite's own space, so the sprite's transform has to be
                // applied before the label's. The box of a letter without a sprite is already in
                // label space.
                piece = DrawCommand::pieceFor(transform * sprite->getNodeToParentTransform(),
                                              Rect(Vec2(), sprite->getContentSize()),
                                              letter.textureRect, false, content);
                piece.color = sprite->getDisplayedColor();
                piece.opacity = sprite->getDisplayedOpacity();
            } else {
                const Rect box(letter.position.x - letter.size.width * 0.5f,
                               letter.position.y - letter.size.height * 0.5f, letter.size.width,
                               letter.size.height);
                piece = DrawCommand::pieceFor(transform, box, letter.textureRect, false, content);
            }
            // Without a page there is no picture to take the letter from, so the piece carries the
            // character itself.
            if (!page) piece.character = _utf32[k];
            command.pieces.push_back(piece);
        }
    }
    renderer->addCommand(std::move(command));
}

}  // namespace engine
