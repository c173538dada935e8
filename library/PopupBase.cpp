/*
 * Runs a dialog's life from a dimmed background through a slide in to a slide out. The
 * initialisers build the layer, its content node and a touch listener; open and close then raise
 * the touch guard and start a tween on the content node. The tween's completion handler lowers the
 * guard and reports to the callbacks. The holdingGuard flag keeps raises and lowers paired on
 * every path, including leaving the scene.
 */
#include "library/PopupBase.h"

#include "library/LayoutUtil.h"
#include "library/Layouter.h"
#include "library/TouchUtil.h"
#include "library/Tween.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Scene.h"

namespace vexelLib {

namespace {
const engine::Color4B DEFAULT_DIMMING(0, 0, 0, 100);
}  // namespace

PopupBase::~PopupBase() = default;

bool PopupBase::initWithoutFrame(const engine::Color4B& color) {
    if (!engine::LayerColor::initWithColor(color)) return false;
    // Callbacks set before initialisation are lost here, so assign them afterwards.
    onClosed = nullptr;
    onOpened = nullptr;
    onBackgroundTouched = nullptr;

    contentNode = Layouter::createNode()
                      ->parent(this)
                      ->anchor(engine::Vec2(0.5f, 0.5f))
                      ->positionFromCenterMiddle(engine::Vec2(0, 0))
                      ->getNode();

    TouchUtil::addEventListenerTouchOneByOne(this, TouchUtil::PlainCallback([] {}),
                                             TouchUtil::PlainCallback(),
                                             TouchUtil::PlainCallback([this] {
                                                 // The member is read when the touch ends, so a
                                                 // subclass may assign or replace it after the
                                                 // listener is registered.
                                                 if (onBackgroundTouched) onBackgroundTouched();
                                             }),
                                             TouchUtil::PlainCallback(), true, false, 0);
    return true;
}

bool PopupBase::initWithoutFrame() { return initWithoutFrame(DEFAULT_DIMMING); }

bool PopupBase::init(const engine::Size& size) {
    if (!initWithoutFrame()) return false;
    Layouter::createScale9Sprite(FRAME_NAME, engine::Rect(37, 35, 1, 1))
        ->parent(contentNode)
        ->contentSize(size)
        ->anchor(engine::Vec2(0.5f, 0.5f));
    return true;
}

void PopupBase::_raiseGuard() {
    // A close during an opening slide finds the flag already set, so the guard is pushed once and
    // popped once, when the closing slide ends.
    if (holdingGuard) return;
    holdingGuard = true;
    TouchUtil::pushTouchGuard();
}

void PopupBase::_lowerGuard() {
    if (!holdingGuard) return;
    holdingGuard = false;
    TouchUtil::popTouchGuard();
}

void PopupBase::open(bool addToScene) {
    if (addToScene) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // A popup that already has a parent stays where it is, so reopening a hidden one does not
        // add it twice.
        if (scene && !getParent()) scene->addChild(this, SCENE_Z_ORDER);
    }
    _raiseGuard();
    setVisible(true);
    const float screenHeight = LayoutUtil::getScreenSize().height;
    Tween::single(SLIDE_DURATION)
        ->_y(screenHeight * 2.0f)
        ->xy(contentNode->getPositionX(), LayoutUtil::getScreenCenterPosition().y)
        ->easeBackOut()
        ->onComplete([this] { _onOpenFinished(); })
        ->play(contentNode, 0);
}

void PopupBase::close(bool remove) {
    _raiseGuard();
    const float screenHeight = LayoutUtil::getScreenSize().height;
    Tween::single(SLIDE_DURATION)
        ->xy(contentNode->getPositionX(), screenHeight * 2.0f)
        ->easeBackIn()
        ->onComplete([this, remove] { _onCloseFinished(remove); })
        ->play(contentNode, 0);
}

void PopupBase::_onOpenFinished() {
    // Lowered before the callback: if onOpened calls close, that slide raises the guard afresh,
    // and lowering it afterwards would drop the new raise.
    _lowerGuard();
    if (onOpened) onOpened();
}

void PopupBase::_onCloseFinished(bool remove) {
    // The callback or the removal may release the last reference.
    retain();
    setVisible(false);
    // Clearing the guard here makes the later onExit, reached through the removal, a no-op for it.
    _lowerGuard();
    if (onClosed) onClosed();
    if (remove) removeFromParent();
    release();
}

void PopupBase::onExit() {
    engine::LayerColor::onExit();
    // Off the running scene the slide no longer runs to its end.
    _lowerGuard();
}

}  // namespace vexelLib
