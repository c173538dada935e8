/*
 * Builds the play options panel from sliders and switches that start at the stored settings, and
 * writes them back when the close button is pressed. Until then changes live only in the widgets,
 * even while the timing or records popup is open. Help runs as a small cycle: _showHelp fades an
 * overlay in and puts a listener on the touch catcher, and a tap runs _dismissHelp, which fades
 * the overlay out and removes the listener. The later methods dereference widgets made by init, so
 * they need a layer whose init succeeded.
 */
#include "select/popups/OptionLayer.h"

#include <new>
#include <string>

#include "data/MasterText.h"
#include "data/UserData.h"
#include "data/tables/PrivateKVS.h"
#include "library/AudioManager.h"
#include "library/Button.h"
#include "library/CommonButton.h"
#include "library/LayoutUtil.h"
#include "library/Layouter.h"
#include "library/Slider.h"
#include "library/Switch.h"
#include "library/TouchUtil.h"
#include "library/Tween.h"
#include "platform/engine/nodes/Sprite.h"
#include "select/popups/ProfilePopup.h"
#include "select/popups/TimingAdjustLayer.h"

namespace murex {

namespace {

const char* const SWITCH_BACK_FRAME = "music_select_option_switch_back.png";
const char* const SWITCH_KNOB_FRAME = "music_select_option_switch_button.png";
constexpr float SWITCH_TRAVEL = 30.0f;
// Order inside root: the panel pieces at 0, the widgets above them, and the help above the
// widgets.
constexpr int WIDGET_Z = 2;
constexpr int HELP_Z = 3;
constexpr int TOUCH_CATCHER_Z = 999;

// Creates a slider whose track spans minimum to maximum while its value is held to the allowed
// range, which may be narrower. Returns null when the slider cannot be created; init checks for
// that after building all the controls.
vexelLib::Slider* makeSlider(engine::Node* parent, const engine::Vec2& position, float minimum,
                             float maximum, float minimumAllowed, float maximumAllowed,
                             float value) {
    vexelLib::Slider* slider = vexelLib::Slider::create();
    if (!slider) return nullptr;
    // The engine moves the allowed bounds with the range, so the range goes first.
    slider->setMinimumValue(minimum);
    slider->setMaximumValue(maximum);
    slider->setMinimumAllowedValue(minimumAllowed);
    slider->setMaximumAllowedValue(maximumAllowed);
    // Set after the bounds, so that the stored value meets the final range and not the one the
    // slider was created with.
    slider->setValue(value);
    slider->setPosition(position);
    parent->addChild(slider, WIDGET_Z);
    return slider;
}

// Places a caption and, at its own position, a switch showing the stored state. The caption is
// added before the switch is tried, so it stays on the parent even when null is returned.
vexelLib::Switch* makeSwitch(engine::Node* parent, const std::string& caption,
                             const engine::Vec2& captionPosition,
                             const engine::Vec2& switchPosition, bool on) {
    vexelLib::LayoutUtil::createSprite(parent, caption, captionPosition, WIDGET_Z);
    vexelLib::Switch* control = vexelLib::Switch::create(
        engine::Sprite::createWithSpriteFrameName(SWITCH_BACK_FRAME),
        engine::Sprite::createWithSpriteFrameName(SWITCH_KNOB_FRAME), SWITCH_TRAVEL);
    if (!control) return nullptr;
    if (on)
        control->setOn(false);
    else
        control->setOff(false);
    control->setPosition(switchPosition);
    parent->addChild(control, WIDGET_Z);
    return control;
}

}  // namespace

// The nothrow form of new gives null on failed allocation, which the check below covers, and a
// layer whose init fails is deleted here. A successful layer is autoreleased, so something must
// retain it, as adding it to a parent does.
OptionLayer* OptionLayer::create() {
    OptionLayer* layer = new (std::nothrow) OptionLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

OptionLayer::~OptionLayer() = default;

bool OptionLayer::init() {
    if (!vexelLib::PopupBase::initWithoutFrame()) return false;
    PrivateKVS* settings = PrivateKVS::getInstance();

    root = vexelLib::LayoutUtil::createNode(contentNode, engine::Vec2(0, 0), 0, false);

    engine::Sprite* panel = vexelLib::LayoutUtil::createSprite(root, "music_select_option_back.png",
                                                               engine::Vec2(0, 0), 0);
    const engine::Size panelSize = panel->getContentSize();
    // Stretches the panel to 825 by 432 whatever its image size: an image 165 wide would get an x
    // scale of 5. A zero size is skipped to avoid dividing by zero.
    if (panelSize.width > 0 && panelSize.height > 0) {
        panel->setScaleX(825.0f / panelSize.width);
        panel->setScaleY(432.0f / panelSize.height);
    }
    // The side pieces reach outwards from x -411 and 411, overlapping the panel's half width of
    // 412.5 by 1.5. The top and bottom pieces lie inside the panel, flush with its edges at 216
    // and -216.
    vexelLib::LayoutUtil::createSprite(root, "music_select_option_left.png", engine::Vec2(-411, 0),
                                       engine::Vec2(1, 0.5f), 0);
    vexelLib::LayoutUtil::createSprite(root, "music_select_option_right.png", engine::Vec2(411, 0),
                                       engine::Vec2(0, 0.5f), 0);
    vexelLib::LayoutUtil::createSprite(root, "music_select_option_top.png", engine::Vec2(0, 216),
                                       engine::Vec2(0.5f, 1), 0);
    vexelLib::LayoutUtil::createSprite(root, "music_select_option_under.png", engine::Vec2(0, -216),
                                       engine::Vec2(0.5f, 0), 0);

    vexelLib::LayoutUtil::createSprite(root, "music_select_option_speed.png",
                                       engine::Vec2(-300, 155), WIDGET_Z);
    // The track starts at 0 but the lowest allowed value is 0.1, so the slider can be drawn from
    // zero without offering a speed of zero.
    hiSpeedSlider =
        makeSlider(root, engine::Vec2(50, 155), 0, 10, 0.1f, 10, settings->getHiSpeed());

    mirrorSwitch = makeSwitch(root, "music_select_option_mirror.png", engine::Vec2(-300, 100),
                              engine::Vec2(-300, 55), settings->getMirror());
    hardSwitch = makeSwitch(root, "music_select_option_hard.png", engine::Vec2(-100, 100),
                            engine::Vec2(-100, 55), settings->getHard());
    fastSlowSwitch = makeSwitch(root, "music_select_option_fast_slow.png", engine::Vec2(100, 100),
                                engine::Vec2(100, 55), settings->isFastSlow());
    autoSwitch = makeSwitch(root, "music_select_option_auto.png", engine::Vec2(300, 100),
                            engine::Vec2(300, 55), settings->getAutoPlay());

    vexelLib::LayoutUtil::createSprite(root, "music_select_option_se.png", engine::Vec2(-300, -25),
                                       WIDGET_Z);
    seSlider = makeSlider(root, engine::Vec2(50, -25), 0, 1, 0, 1, settings->getSeVolume());
    vexelLib::LayoutUtil::createSprite(root, "music_select_option_bgm.png",
                                       engine::Vec2(-300, -100), WIDGET_Z);
    bgmSlider = makeSlider(root, engine::Vec2(50, -100), 0, 1, 0, 1, settings->getBgmVolume());
    // One check covers all seven controls. _save reads each of them without a null test and relies
    // on this.
    if (!hiSpeedSlider || !seSlider || !bgmSlider || !mirrorSwitch || !hardSwitch ||
        !fastSlowSwitch || !autoSwitch)
        return false;

    vexelLib::CommonButton* timingButton = vexelLib::CommonButton::create(
        vexelLib::CommonButtonType::SmallFit, MasterText::getText(TextId::TimingAdjust));
    // Unlike the sliders and switches, this button is optional: if it cannot be created, the layer
    // is still built without it.
    if (timingButton) {
        timingButton->setPosition(300, -170);
        // The options stay open, unsaved, under the timing popup.
        timingButton->setOnTouchEnd([] {
            if (TimingAdjustLayer* timing = TimingAdjustLayer::create()) timing->open(true);
        });
        root->addChild(timingButton, WIDGET_Z);
    }

    // The help images are built once and kept hidden, so showing them later takes only a fade.
    helpOverlay = vexelLib::LayoutUtil::createNode(root, engine::Vec2(0, 0), HELP_Z, true);
    const struct {
        const char* frame;
        float x, y;
    } helpSprites[] = {
        {"music_select_option_tutorial_auto.png", 300, 60},
        {"music_select_option_tutorial_hard.png", -100, 20},
        {"music_select_option_fast_slow_tutorial.png", 100, 140},
        {"music_select_option_tutorial_mirror.png", -300, 60},
        {"music_select_option_tutorial_speed.png", -150, 157},
        {"music_select_option_tutorial_timing.png", 100, -170},
    };
    for (const auto& help : helpSprites)
        vexelLib::LayoutUtil::createSprite(helpOverlay, help.frame, engine::Vec2(help.x, help.y),
                                           0);
    helpOverlay->setVisible(false);

    // Covers 960 by 540 around the popup's origin, from (-480, -270) to (480, 270). It sits on
    // contentNode above root and the close button, and has no listener until the help is shown.
    touchCatcher = vexelLib::Layouter::createNode()
                       ->zOrder(TOUCH_CATCHER_Z)
                       ->parent(contentNode)
                       ->contentSize(engine::Size(960, 540))
                       ->anchor(engine::Vec2(0, 0))
                       ->position(engine::Vec2(-480, -270))
                       ->getNode();

    // In English no help button is made, so nothing in this layer leads to _showHelp.
    if (!UserData::getInstance()->isEnglish()) {
        helpButton = vexelLib::Button::create("music_select_option_help.png", "", false);
        if (helpButton) {
            helpButton->setPosition(-360, -170);
            helpButton->setOnTouchEnd([this] { _showHelp(); });
            root->addChild(helpButton, WIDGET_Z);
        }
    }

    vexelLib::Button* closeButton =
        vexelLib::Button::create("music_select_timing_close.png", "", false);
    if (closeButton) {
        closeButton->setPosition(410, 210);
        closeButton->setOnTouchEnd([this] {
            // Saves before closing, while the widgets are sure to exist. This handler is the one
            // place here that calls _save.
            _save();
            close(false);
        });
        contentNode->addChild(closeButton);
    }

    vexelLib::Button* recordsButton =
        vexelLib::Layouter::createButton("music_select_records_button.png", "", true)
            ->parent(root)
            ->position(engine::Vec2(110, -170))
            ->getButton();
    if (recordsButton) {
        // Like the timing button, this opens another popup without saving or closing the options.
        recordsButton->setOnTouchEnd([] {
            if (ProfilePopup* records = ProfilePopup::create()) records->open(true);
        });
    }
    return true;
}

void OptionLayer::open(bool addToRunningScene) {
    vexelLib::PopupBase::open(addToRunningScene);
    // Help left showing at an earlier close would otherwise still be there when the layer is
    // opened again.
    helpOverlay->setVisible(false);
}

void OptionLayer::_showHelp() {
    // The overlay is made visible at alpha 0 first, so it fades in instead of appearing at once.
    vexelLib::Tween::single(HELP_FADE_DURATION)
        ->_visible(true)
        ->_alpha(0)
        ->alpha(1)
        ->play(helpOverlay, 0);
    // The listener exists only for the help: it is added here and removed at the end of
    // _dismissHelp. Only one of the four callbacks has a body.
    vexelLib::TouchUtil::addEventListenerTouchOneByOne(
        touchCatcher, vexelLib::TouchUtil::PlainCallback(), vexelLib::TouchUtil::PlainCallback(),
        vexelLib::TouchUtil::PlainCallback([this] { _dismissHelp(); }),
        vexelLib::TouchUtil::PlainCallback(), true);
}

// Fades the overlay out and hides it, and removes the listener only on completion, so the touch
// catcher goes on listening during the fade.
void OptionLayer::_dismissHelp() {
    vexelLib::Tween::single(HELP_FADE_DURATION)
        ->alpha(0)
        ->hideAtLast()
        ->onComplete([this] { vexelLib::TouchUtil::removeEventListener(touchCatcher); })
        ->play(helpOverlay, 0);
}

// Writes back the same seven settings that init read, so a new option needs a line in both places.
void OptionLayer::_save() {
    PrivateKVS* settings = PrivateKVS::getInstance();
    settings->setHiSpeed(hiSpeedSlider->getValue());
    settings->setSeVolume(seSlider->getValue());
    settings->setBgmVolume(bgmSlider->getValue());
    settings->setMirror(mirrorSwitch->getIsOn());
    settings->setAutoPlay(autoSwitch->getIsOn());
    settings->setHard(hardSwitch->getIsOn());
    settings->setFastSlow(fastSlowSwitch->getIsOn());
    // Runs after both volumes are stored, so that the refresh can work from the new values.
    vexelLib::AudioManager::getInstance()->updateVolume();
}

}  // namespace murex
