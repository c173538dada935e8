/*
 * A text field whose typing comes from method calls instead of a real keyboard. Text passes
 * through _filtered into _text, and _refresh rebuilds the label from the current state after each
 * change. typeText opens the field, replaces the text and reports it; pressReturn closes the field
 * and reports the return. For a full entry into a closed box the delegate thus hears begin,
 * changed, end, return, in that order. typeOnKeyboard does all this on the box that
 * getKeyboardTarget picks in the running scene.
 */
#include "platform/engine/controls/EditBox.h"

#include "platform/engine/base/Director.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/nodes/Scene.h"

namespace engine {

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    if (box->initWithSizeAndBackgroundSprite(size, background)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

EditBox* EditBox::create(const Size& size, const std::string& backgroundFrame) {
    return create(size, Scale9Sprite::createWithSpriteFrameName(backgroundFrame));
}

EditBox::EditBox() = default;
EditBox::~EditBox() = default;

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    if (!background || !Control::init()) return false;
    _background = background;
    _label = Label::createWithSystemFont("", _fontName, _fontSize);
    if (!_label) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    background->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(background);
    addChild(_label, 1);
    // Comes last because the override also places the background and fills the label, which must
    // both exist by then.
    setContentSize(size);
    return true;
}

void EditBox::setContentSize(const Size& size) {
    Control::setContentSize(size);
    // Null until init has stored the sprite; _refresh checks the label in the same way.
    if (_background) {
        _background->setContentSize(size);
        _background->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
    _refresh();
}

// Line breaks go first and the length is counted afterwards, in characters rather than bytes: in
// single-line mode with a limit of 3, "a", a line break and "bcd" become "abc". A limit of 0
// leaves nothing; a negative one means no limit.
std::string EditBox::_filtered(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (_inputMode != InputMode::SINGLE_LINE || (c != '\n' && c != '\r')) out += c;
    if (_maxLength >= 0) {
        std::u32string chars = Label::utf8ToUtf32(out);
        if (chars.size() > static_cast<size_t>(_maxLength)) {
            chars.resize(static_cast<size_t>(_maxLength));
            out = Label::utf32ToUtf8(chars);
        }
    }
    return out;
}

std::string EditBox::getDisplayedText() const {
    if (_text.empty()) return _placeHolder;
    if (_inputFlag == InputFlag::PASSWORD)
        return std::string(Label::utf8ToUtf32(_text).size(), '*');
    return _text;
}

void EditBox::_refresh() {
    if (!_label) return;
    bool placeholder = _text.empty();
    _label->setTTFConfig(TTFConfig(placeholder ? _placeholderFontName : _fontName,
                                   placeholder ? _placeholderFontSize : _fontSize));
    _label->setColor(placeholder ? _placeholderFontColor : _fontColor);
    _label->setString(getDisplayedText());
    _label->setHorizontalAlignment(_alignment);
    const Size& size = getContentSize();
    // Starts out as the left-aligned case. The anchor is on the same side as x, so right-aligned
    // text grows leftwards from the padding and centred text grows both ways.
    float x = TEXT_PADDING, anchorX = 0.0f;
    if (_alignment == TextHAlignment::CENTER) {
        x = size.width * 0.5f;
        anchorX = 0.5f;
    } else if (_alignment == TextHAlignment::RIGHT) {
        x = size.width - TEXT_PADDING;
        anchorX = 1.0f;
    }
    _label->setAnchorPoint(Vec2(anchorX, 0.5f));
    _label->setPosition(x, size.height * 0.5f);
}

void EditBox::setText(const std::string& text) {
    _text = _filtered(text);
    _refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
    _placeHolder = text;
    _refresh();
}

void EditBox::setFontName(const std::string& name) {
    if (name.empty()) return;
    _fontName = name;
    _refresh();
}

void EditBox::setFontSize(float size) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(size > 0.0f)) return;
    _fontSize = size;
    _refresh();
}

void EditBox::setFontColor(const Color3B& color) {
    _fontColor = color;
    _refresh();
}

void EditBox::setPlaceholderFontName(const std::string& name) {
    if (name.empty()) return;
    _placeholderFontName = name;
    _refresh();
}

void EditBox::setPlaceholderFontSize(float size) {
    if (!(size > 0.0f)) return;
    _placeholderFontSize = size;
    _refresh();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    _placeholderFontColor = color;
    _refresh();
}

void EditBox::setInputMode(InputMode mode) {
    _inputMode = mode;
    // Filters the stored text again under the new mode. What is removed is gone: switching back
    // does not restore the line breaks.
    setText(_text);
}

void EditBox::setInputFlag(InputFlag flag) {
    _inputFlag = flag;
    _refresh();
}

void EditBox::setTextHorizontalAlignment(TextHAlignment alignment) {
    _alignment = alignment;
    _refresh();
}

void EditBox::setMaxLength(int length) {
    _maxLength = length < 0 ? -1 : length;
    // Shortens the present text at once; raising the limit later does not bring the cut part back.
    setText(_text);
}

void EditBox::openKeyboard() {
    if (_editing) return;
    // Set before the delegate is told, so a delegate that calls openKeyboard again returns at once
    // and gets no second begin.
    _editing = true;
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    if (!_editing) return;
    _editing = false;
    if (_delegate) _delegate->editBoxEditingDidEnd(this);
}

// Replaces the whole text rather than appending. The delegate receives the filtered text, and is
// called even when it equals the old one.
void EditBox::typeText(const std::string& text) {
    openKeyboard();
    setText(text);
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

// The return is reported even when the box was not being edited; the end is reported only when it
// was.
void EditBox::pressReturn() {
    closeKeyboard();
    if (_delegate) _delegate->editBoxReturn(this);
}

EditBox* EditBox::getKeyboardTarget() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    EditBox* editing = nullptr;
    EditBox* frontmost = nullptr;
    // Later nodes are drawn on top, so overwriting the pointer at each match leaves the frontmost
    // box.
    scene->forEachInDrawOrder([&](Node* node) {
        auto* box = dynamic_cast<EditBox*>(node);
        if (!box) return;
        if (box->isEditing()) editing = box;
        if (box->isEnabled() && box->isVisible() && box->hasVisibleParents()) frontmost = box;
    });
    // A box being edited wins even if it is disabled, hidden or covered by another.
    return editing ? editing : frontmost;
}

EditBox* EditBox::typeOnKeyboard(const std::string& text) {
    EditBox* box = getKeyboardTarget();
    if (!box) return nullptr;
    box->typeText(text);
    box->pressReturn();
    return box;
}

// Only claims the touch. Editing starts when the touch ends inside, so sliding off before lifting
// leaves the box closed.
bool EditBox::onTouchBegan(Touch* touch, Event*) {
    return isEnabled() && hasVisibleParents() && isTouchInside(touch);
}

void EditBox::onTouchEnded(Touch* touch, Event*) {
    if (isTouchInside(touch)) openKeyboard();
}

}  // namespace engine
