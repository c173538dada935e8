/*
 * Runs the two tutorial pages as a chain of one-shot steps. show puts page 1 in place and arms the
 * first tap; each tap handler removes its listener, starts a slide and either arms the next tap
 * or, after page 2, leads to _finish. slideIn and close stand outside that chain: they only move
 * things and arm no taps. init must have succeeded before show, because the steps index
 * pageSprites directly.
 */
#include "play/scene/TutorialLayer.h"

#include <new>

#include "library/AudioManager.h"
#include "library/CreateFunc.h"
#include "library/TouchUtil.h"
#include "library/Tween.h"
#include "platform/engine/actions/ActionInstant.h"
#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

const std::vector<std::string> TutorialLayer::TUTORIAL_IMAGES = {"Tutorial/1.png",
                                                                 "Tutorial/2.png"};

namespace {
const engine::Vec2 CENTER(480, 270);
constexpr float SCREEN_WIDTH = 960.0f;
}  // namespace

TutorialLayer* TutorialLayer::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) TutorialLayer(),
                                        [](TutorialLayer* layer) { return layer->init(); });
}

bool TutorialLayer::init() {
    if (!engine::Node::init()) return false;
    for (const std::string& image : TUTORIAL_IMAGES) {
        engine::Sprite* page = engine::Sprite::create(image);
        // A picture that cannot be loaded is replaced by an empty sprite, so pageSprites keeps one
        // entry per image and indexes 0 and 1 stay valid.
        if (!page) page = engine::Sprite::create();
        if (!page) return false;
        page->setVisible(false);
        addChild(page);
        pageSprites.push_back(page);
    }
    setContentSize(engine::Size(960, 540));
    return true;
}

void TutorialLayer::show(bool) {
    _currentPage = 0;
    pageSprites[0]->setPosition(CENTER);
    pageSprites[0]->setVisible(true);
    _listenAfterDelay(&TutorialLayer::_onPage1Tapped);
}

// Both pages share this step; the member pointer says which handler the tap runs. Only the third
// callback slot is filled, the others stay empty.
void TutorialLayer::_listenAfterDelay(void (TutorialLayer::*onTap)()) {
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(TAP_DELAY), engine::CallFunc::create([this, onTap] {
             vexelLib::TouchUtil::addEventListenerTouchOneByOne(
                 this, vexelLib::TouchUtil::PlainCallback(), vexelLib::TouchUtil::PlainCallback(),
                 vexelLib::TouchUtil::PlainCallback([this, onTap] { (this->*onTap)(); }),
                 vexelLib::TouchUtil::PlainCallback(), true);
         })}));
}

void TutorialLayer::_onPage1Tapped() {
    vexelLib::AudioManager::getInstance()->playClickSe();
    // Removed before the slide starts, so a second tap cannot run this handler again. The next
    // listener comes after 1 s and the slide takes 0.5 s, so page 2 is at rest when it begins to
    // take taps.
    vexelLib::TouchUtil::removeEventListener(this);
    _currentPage = 1;
    engine::Sprite* page = pageSprites[1];
    // Starts one screen width to the right, at x 480 + 960 = 1440, and slides over page 1, which
    // stays at the centre.
    page->setPosition(CENTER.x + SCREEN_WIDTH, CENTER.y);
    page->setVisible(true);
    vexelLib::Tween::single(SLIDE_DURATION)->xy(CENTER)->easeSineOut()->play(page, 0);
    _listenAfterDelay(&TutorialLayer::_onPage2Tapped);
}

void TutorialLayer::_onPage2Tapped() {
    vexelLib::AudioManager::getInstance()->playClickSe();
    vexelLib::TouchUtil::removeEventListener(this);
    // Page 1 still lies under page 2, so it has to leave at the same time or it would come into
    // view.
    vexelLib::Tween::single(SLIDE_DURATION)
        ->$x(-SCREEN_WIDTH)
        ->easeSineOut()
        ->play(pageSprites[0], 0);
    // Only this tween carries the completion callback, so _finish runs once for the two slides.
    vexelLib::Tween::single(SLIDE_DURATION)
        ->$x(-SCREEN_WIDTH)
        ->easeSineOut()
        ->onComplete([this] { _finish(); })
        ->play(pageSprites[1], 0);
}

void TutorialLayer::_finish() {
    // The callback or the removal may drop the last reference.
    retain();
    if (onCloseCallback) {
        // Runs a copy, so the callback may set or clear onCloseCallback without destroying the
        // function that is executing.
        Callback run = onCloseCallback;
        run();
    }
    removeFromParent();
    release();
}

void TutorialLayer::slideIn(bool animated) {
    engine::Sprite* page = pageSprites[_currentPage];
    page->setVisible(true);
    if (!animated) {
        page->setPosition(CENTER);
        return;
    }
    page->setPosition(CENTER.x + SCREEN_WIDTH, CENTER.y);
    vexelLib::Tween::single(SLIDE_DURATION)->xy(CENTER)->easeSineOut()->play(page, 0);
}

// This way out does not go through _finish, so it does not run the close callback.
void TutorialLayer::close() {
    vexelLib::Tween::single(SLIDE_DURATION)->xy(-480, -270)->removeAtLast()->play(this, 0);
}

}  // namespace murex
