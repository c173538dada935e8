/*
 * Runs the timing-offset popup, from loading its metronome track to storing the chosen offset.
 * open changes the frame interval, pauses the preview player, raises the touch guard and queues
 * _start, which a second later plays the track, schedules update and lowers the guard. close
 * reverses these changes, so every open needs its close. startPending records whether the guard is
 * still held and thus whether _start or close must lower it. The buttons alter only the working
 * offset, which init reads and close writes back.
 */
#include "select/popups/TimingAdjustLayer.h"

#include <cmath>
#include <new>

#include "data/UserData.h"
#include "data/tables/PrivateKVS.h"
#include "library/AudioManager.h"
#include "library/Button.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/Layouter.h"
#include "library/TouchUtil.h"
#include "library/Utility.h"
#include "platform/engine/actions/ActionInstant.h"
#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Sprite.h"
#include "select/scene/MusicSelectScene.h"
#include "select/scene/PreviewManager.h"

namespace murex {

namespace {
const char* const WHITE_FILE = "Common/white.png";
}  // namespace

TimingAdjustLayer* TimingAdjustLayer::create() {
    TimingAdjustLayer* layer = new (std::nothrow) TimingAdjustLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

TimingAdjustLayer::~TimingAdjustLayer() = default;

// The offset is divided as a float, so halves survive: 25 gives "2.5", -5 gives "-0.5" and 10
// gives "1".
std::string TimingAdjustLayer::formatOffset(int offsetMs) {
    return vexelLib::Utility::toString<float>(static_cast<float>(offsetMs) / 10.0f);
}

// Uses the same scale as the sweep in update, 960 units per second: 100 ms lies at x = 96, just
// where the moving line is 0.1 s into a beat.
float TimingAdjustLayer::markerX(int offsetMs) {
    return static_cast<float>(static_cast<double>(offsetMs) * 9.6 / 10.0);
}

bool TimingAdjustLayer::init() {
    if (!vexelLib::PopupBase::initWithoutFrame(engine::Color4B(0, 0, 0, 200))) return false;
    // Read before the layout, because the marker and the label are both created from it.
    offset = PrivateKVS::getInstance()->getBgmOffsetTime();

    const bool english = UserData::getInstance()->isEnglish();
    vexelLib::LayoutUtil::createSprite(
        contentNode, english ? "music_select_timing_top_en.png" : "music_select_timing_top.png",
        engine::Vec2(0, 185), 0);

    vexelLib::Button* minus = vexelLib::Button::create("music_select_timing_left_off.png",
                                                       "music_select_timing_left_on.png", false);
    minus->setPosition(-110, -200);
    minus->setOnTouchEnd([this] { _step(-STEP_MS); });
    contentNode->addChild(minus);

    vexelLib::Button* plus = vexelLib::Button::create("music_select_timing_right_off.png",
                                                      "music_select_timing_right_on.png", false);
    plus->setPosition(110, -200);
    plus->setOnTouchEnd([this] { _step(STEP_MS); });
    contentNode->addChild(plus);

    vexelLib::Button* closeButton =
        vexelLib::Button::create("music_select_timing_close.png", "", false);
    closeButton->setPosition(400, 210);
    closeButton->setOnTouchEnd([this] { close(true); });
    contentNode->addChild(closeButton);

    vexelLib::Layouter::createSpriteFromFile(WHITE_FILE)
        ->parent(contentNode)
        ->position(engine::Vec2(0, 0))
        ->scaleX(96)
        ->scaleY(0.5f);
    offsetMarker = vexelLib::Layouter::createSpriteFromFile(WHITE_FILE)
                       ->parent(contentNode)
                       ->anchor(engine::Vec2(0.5f, 0.5f))
                       ->position(engine::Vec2(markerX(offset), 0))
                       ->scaleX(0.3f)
                       ->scaleY(15)
                       ->getSprite();
    movingLine = vexelLib::Layouter::createSpriteFromFile(WHITE_FILE)
                     ->parent(contentNode)
                     ->position(engine::Vec2(-480, 0))
                     ->scaleX(0.3f)
                     ->scaleY(10)
                     ->getSprite();

    offsetLabel = vexelLib::LayoutUtil::createBMFont(contentNode, FontType::MiddleOrange,
                                                     formatOffset(offset), engine::Vec2(0, -195),
                                                     engine::Vec2(0.5f, 0.5f), 0);
    return true;
}

void TimingAdjustLayer::updateFixedLine() { offsetMarker->setPositionX(markerX(offset)); }

// Keeps the label and the marker in step with the offset: from 10, one plus step shows "1.5" and
// moves the marker to 14.4. Nothing is stored yet.
void TimingAdjustLayer::_step(int deltaMs) {
    offset += deltaMs;
    offsetLabel->setString(formatOffset(offset));
    updateFixedLine();
}

void TimingAdjustLayer::open(bool addToRunningScene) {
    engine::Director::getInstance()->setAnimationInterval(OPEN_FRAME_INTERVAL);
    vexelLib::PreviewManager::getInstance()->pause();
    vexelLib::AudioManager* audio = vexelLib::AudioManager::getInstance();
    audio->loadBgm(TIMING_BGM, false);
    audio->stopBgm();
    updateFixedLine();

    // Silent and locked for the first second, so the sweep starts on a settled screen.
    vexelLib::TouchUtil::pushTouchGuard();
    // Set together with the guard just pushed. Whoever clears it also pops the guard, so each push
    // is matched by one pop.
    startPending = true;
    engine::Action* start = engine::Sequence::create(
        {engine::DelayTime::create(START_DELAY), engine::CallFunc::create([this] { _start(); })});
    // The tag is how close finds this action to cancel it.
    start->setTag(START_ACTION_TAG);
    runAction(start);

    vexelLib::PopupBase::open(addToRunningScene);
}

// Clears the flag first, so a later close does not pop the guard a second time.
void TimingAdjustLayer::_start() {
    startPending = false;
    vexelLib::AudioManager::getInstance()->playBgm(TIMING_BGM, true, false);
    scheduleUpdate();
    vexelLib::TouchUtil::popTouchGuard();
}

// Derives the position from the track instead of adding up frame times, so the line cannot drift
// from the sound. The added half second puts whole seconds at the centre: position 0 gives x = 0,
// 0.25 gives 240, and 0.5 wraps to the left end at -480.
void TimingAdjustLayer::update(float) {
    const float p = vexelLib::AudioManager::getInstance()->getPlayingPosition() + 0.5f;
    movingLine->setPosition((p - std::trunc(p)) * 960.0f - 480.0f, 0);
}

void TimingAdjustLayer::close(bool removeFromParent) {
    unscheduleUpdate();
    // True only when the popup closes before _start has run. Without the cancel the metronome
    // would start after closing, and without the pop the guard would stay raised.
    if (startPending) {
        startPending = false;
        stopActionByTag(START_ACTION_TAG);
        vexelLib::TouchUtil::popTouchGuard();
    }
    engine::Director::getInstance()->setAnimationInterval(NORMAL_FRAME_INTERVAL);
    vexelLib::AudioManager* audio = vexelLib::AudioManager::getInstance();
    audio->unloadCurrentBgm();

    // The cast yields null for a different kind of scene, and that case is treated below like the
    // course list.
    auto* scene =
        dynamic_cast<MusicSelectScene*>(engine::Director::getInstance()->getRunningScene());
    // Always lifts the preview's hold; on the course list the preview player is disabled,
    // so nothing resumes there and the selection music comes back instead.
    vexelLib::PreviewManager::getInstance()->resume();
    if (!scene || !scene->isMusicMode()) audio->playBgm(MUSIC_SELECT_BGM, true, false);

    // Stored before the base close, which may take this popup out of its parent.
    PrivateKVS::getInstance()->setBgmOffsetTime(offset);
    vexelLib::PopupBase::close(removeFromParent);
}

}  // namespace murex
