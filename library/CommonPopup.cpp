/*
 * Builds ready-made message popups in two groups: plain messages, closed by a touch on the
 * background, and forms with buttons, where the background does nothing. Each create function
 * fixes the size and passes a matching init to make. That init sets up PopupBase, fills
 * contentNode at fixed offsets, and wraps button callbacks with _tap, which decides whether a tap
 * also closes the popup.
 */
#include "library/CommonPopup.h"

#include <new>

#include "library/Button.h"
#include "library/CommonButton.h"
#include "library/CreateFunc.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/Layouter.h"

namespace murex {

namespace {

using vexelLib::Layouter;
using vexelLib::LayoutUtil;

const engine::Vec2 MIDDLE(0.5f, 0.5f);
constexpr float MESSAGE_SCALE = 0.8f;
constexpr int LINE_FONT_SIZE = 16;

// The init passed in captures the create function's parameters by reference and may move from
// them, so it must run once, before that function returns.
template <class Init>
CommonPopup* make(Init&& init) {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) CommonPopup(), init);
}

// The message of the button forms, through the node builder.
void addBuilderMessage(engine::Node* content, const std::string& message, float y) {
    Layouter::createBMFont(FontType::SystemFont3, message)
        ->parent(content)
        ->anchor(MIDDLE)
        ->position(engine::Vec2(0, y))
        ->scale(MESSAGE_SCALE);
}

// Uses the 200-wide kind, so buttons side by side match whatever their captions. When the button
// cannot be made nothing is added, and the popup is built without it.
void addCaptionedButton(engine::Node* content, const std::string& caption, float x, float y,
                        std::function<void()> tap) {
    vexelLib::CommonButton* button =
        vexelLib::CommonButton::create(vexelLib::CommonButtonType::Wide, caption);
    if (!button) return;
    button->setPosition(x, y);
    content->addChild(button);
    button->setOnTouchEnd(std::move(tap));
}

}  // namespace

// Wraps a caller's callback for a button: callback first, then the close if closes is set. An
// empty callback is skipped, which makes a button that only closes.
CommonPopup::Callback CommonPopup::_tap(Callback callback, bool closes) {
    return [this, callback, closes] {
        // The caller's callback may change the screen: keep the popup for the close.
        retain();
        if (callback) callback();
        if (closes) close(true);
        // Must stay last: it may drop the final reference and destroy the popup, so no member may
        // be used after it.
        release();
    };
}

// The size is chosen here, while the init functions place their content by fixed offsets from
// contentNode; another size would not move the texts or buttons.
CommonPopup* CommonPopup::createMessagePopup(const std::string& message) {
    return make(
        [&](CommonPopup* p) { return p->initMessagePopup(engine::Size(600, 200), message); });
}

CommonPopup* CommonPopup::create3LineMessagePopup(const std::string& line1,
                                                  const std::string& line2,
                                                  const std::string& line3) {
    return make([&](CommonPopup* p) {
        return p->init3LineMessagePopup(engine::Size(600, 200), line1, line2, line3);
    });
}

CommonPopup* CommonPopup::create1LineMessageYesNoPopup(const std::string& message, Callback onYes) {
    return make([&](CommonPopup* p) {
        return p->init1LineMessageYesNoPopup(engine::Size(700, 250), message, std::move(onYes));
    });
}

CommonPopup* CommonPopup::create1LineMessage2ButtonPopup(const std::string& message,
                                                         std::string caption1, std::string caption2,
                                                         Callback onButton1, Callback onButton2) {
    return make([&](CommonPopup* p) {
        return p->init1LineMessage2ButtonPopup(engine::Size(700, 300), message, std::move(caption1),
                                               std::move(caption2), std::move(onButton1),
                                               std::move(onButton2));
    });
}

CommonPopup* CommonPopup::create1LineMessage1ButtonPopup(const std::string& message,
                                                         std::string caption, Callback onButton) {
    return make([&](CommonPopup* p) {
        return p->init1LineMessage1ButtonPopup(engine::Size(700, 250), message, std::move(caption),
                                               std::move(onButton));
    });
}

bool CommonPopup::initMessagePopup(const engine::Size& size, const std::string& message) {
    if (!PopupBase::init(size)) return false;
    vexelLib::CustomLabel* label = LayoutUtil::createBMFont(contentNode, FontType::SystemFont3,
                                                            message, engine::Vec2(0, 0), MIDDLE, 0);
    // Without a label the popup is still built and can be closed, only with no text.
    if (label) label->setScale(MESSAGE_SCALE);
    // This form has no button, so the background touch is its own way to close. The lambda holds a
    // plain this and no reference, so storing it in the popup does not keep the popup alive.
    onBackgroundTouched = [this] { close(true); };
    return true;
}

bool CommonPopup::init3LineMessagePopup(const engine::Size& size, const std::string& line1,
                                        const std::string& line2, const std::string& line3) {
    if (!PopupBase::init(size)) return false;
    vexelLib::CustomLabel* label = LayoutUtil::createBMFont(contentNode, FontType::SystemFont3,
                                                            line1, engine::Vec2(0, 50), MIDDLE, 0);
    if (label) label->setScale(MESSAGE_SCALE);
    // Only the first line uses the bitmap font and its 0.8 scale; the other two are labels of size
    // 16 set 30 apart, at -20 and -50.
    LayoutUtil::createLabel(contentNode, LINE_FONT_SIZE, line2, engine::Vec2(0, -20), MIDDLE, 0);
    LayoutUtil::createLabel(contentNode, LINE_FONT_SIZE, line3, engine::Vec2(0, -50), MIDDLE, 0);
    onBackgroundTouched = [this] { close(true); };
    return true;
}

bool CommonPopup::init1LineMessageYesNoPopup(const engine::Size& size, const std::string& message,
                                             Callback onYes) {
    if (!PopupBase::init(size)) return false;
    addBuilderMessage(contentNode, message, 50);
    vexelLib::Button* yes = Layouter::createButton(YES_FRAME, "", true)
                                ->parent(contentNode)
                                ->position(engine::Vec2(-120, -50))
                                ->getButton();
    // Runs onYes while the popup is still open, then closes it.
    if (yes) yes->setOnTouchEnd(_tap(std::move(onYes), true));
    vexelLib::Button* no = Layouter::createButton(NO_FRAME, "", true)
                               ->parent(contentNode)
                               ->position(engine::Vec2(120, -50))
                               ->getButton();
    // No callback is passed, so the caller is not told about a "no"; the popup just closes.
    if (no) no->setOnTouchEnd(_tap(nullptr, true));
    // A touch outside the buttons does nothing here, so the user has to answer with one of them.
    onBackgroundTouched = [] {};
    return true;
}

bool CommonPopup::init1LineMessage2ButtonPopup(const engine::Size& size, const std::string& message,
                                               std::string caption1, std::string caption2,
                                               Callback onButton1, Callback onButton2) {
    if (!PopupBase::init(size)) return false;
    addBuilderMessage(contentNode, message, 75);
    // The centres are 240 apart and each button is 200 wide, which leaves a gap of 40 between
    // them. Either button closes the popup after its callback.
    addCaptionedButton(contentNode, caption1, -120, -75, _tap(std::move(onButton1), true));
    addCaptionedButton(contentNode, caption2, 120, -75, _tap(std::move(onButton2), true));
    onBackgroundTouched = [] {};
    return true;
}

bool CommonPopup::init1LineMessage1ButtonPopup(const engine::Size& size, const std::string& message,
                                               std::string caption, Callback onButton) {
    if (!PopupBase::init(size)) return false;
    addBuilderMessage(contentNode, message, 60);
    // Unlike the other button forms, this one passes false: a tap runs onButton and leaves the
    // popup open. As the background does nothing either, the caller has to close it, for instance
    // from that callback.
    addCaptionedButton(contentNode, caption, 0, -50, _tap(std::move(onButton), false));
    onBackgroundTouched = [] {};
    return true;
}

}  // namespace murex
