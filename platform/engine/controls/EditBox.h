#pragma once

#include <string>

#include "platform/engine/controls/Control.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/text/Label.h"

namespace engine {

class EditBox;
class Scale9Sprite;

// What a text box tells its owner. Not owned by the box: it must outlive it or be unset.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    // The keyboard changed the text (setText does not call it).
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    // The keyboard's return key was pressed (after editing ended).
    virtual void editBoxReturn(EditBox*) = 0;
};

// A single-line text box: a nine-slice background sized to the box and a label child that
// shows the text, or the placeholder while the text is empty (in the placeholder's font
// size and colour; a password box shows one '*' per character). Its content size is the
// box size; anchor (0.5, 0.5). Main thread only; create returns an autoreleased box.
//
// No keyboard here: a tap that ends inside the enabled, visible box "opens" it (editing
// begins); the host or a test types with typeText and presses return with pressReturn;
// setText sets the text directly, as a program does. Text is UTF-8; in the single-line
// mode (the default) line breaks are dropped; with a maximum length (in Unicode
// characters, -1 for none) longer text is cut.
class EditBox : public Control {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };
    static constexpr const char* DEFAULT_FONT_NAME = "sans-serif";
    static constexpr float DEFAULT_FONT_SIZE = 20.0f;
    // Between the box's left or right edge and the text.
    static constexpr float TEXT_PADDING = 5.0f;

    // nullptr for a null background.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    // The background from a frame of the sprite-frame cache; nullptr when it is missing.
    static EditBox* create(const Size& size, const std::string& backgroundFrame);

    EditBox();
    ~EditBox() override;
    virtual bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeHolder; }

    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return _fontColor; }
    void setPlaceholderFontName(const std::string& name);
    const std::string& getPlaceholderFontName() const { return _placeholderFontName; }
    void setPlaceholderFontSize(float size);
    float getPlaceholderFontSize() const { return _placeholderFontSize; }
    void setPlaceholderFontColor(const Color3B& color);
    const Color3B& getPlaceholderFontColor() const { return _placeholderFontColor; }

    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return _alignment; }
    // -1: no limit.
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }

    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    // ---- The keyboard ----
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return _editing; }
    // The keyboard replaces the text (opens it first when needed); editBoxTextChanged.
    void typeText(const std::string& text);
    // Closes the keyboard (editBoxEditingDidEnd), then editBoxReturn.
    void pressReturn();

    // ---- The phone's keyboard (what the host's touch script "text" lines do) ----
    // The box of the running scene that typed words go to: the one whose keyboard is open,
    // else the frontmost (last in draw order) visible, enabled one; null when there is none.
    static EditBox* getKeyboardTarget();
    // Types the words into that box (typeText) and presses return. The box, or null (the
    // words are dropped).
    static EditBox* typeOnKeyboard(const std::string& text);

    Scale9Sprite* getBackgroundSprite() const { return _background; }
    // The label showing the text or the placeholder.
    Label* getTextLabel() const { return _label; }
    // What the label shows now.
    std::string getDisplayedText() const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void setContentSize(const Size& size) override;

private:
    std::string _filtered(const std::string& text) const;
    void _refresh();

    Scale9Sprite* _background = nullptr;
    Label* _label = nullptr;
    std::string _text;
    std::string _placeHolder;
    std::string _fontName = DEFAULT_FONT_NAME;
    float _fontSize = DEFAULT_FONT_SIZE;
    Color3B _fontColor = Color3B::WHITE;
    std::string _placeholderFontName = DEFAULT_FONT_NAME;
    float _placeholderFontSize = DEFAULT_FONT_SIZE;
    Color3B _placeholderFontColor = Color3B(127, 127, 127);
    InputMode _inputMode = InputMode::SINGLE_LINE;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    TextHAlignment _alignment = TextHAlignment::LEFT;
    int _maxLength = -1;
    EditBoxDelegate* _delegate = nullptr;
    bool _editing = false;
};

}  // namespace engine
