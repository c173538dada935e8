/*
 * Builds the pause panel from a small table of buttons and sends their taps through one gate,
 * _onTapped, which checks the lock and the callback before running it.
 */
#include "play/scene/MusicPlayPauseLayer.h"

#include <new>

#include "library/Button.h"
#include "library/CreateFunc.h"
#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

MusicPlayPauseLayer* MusicPlayPauseLayer::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) MusicPlayPauseLayer(),
                                        [](MusicPlayPauseLayer* layer) { return layer->init(); });
}

bool MusicPlayPauseLayer::init() {
    if (!engine::Node::init()) return false;
    lockTouch = true;
    vexelLib::LayoutUtil::createSprite(this, FRAME, engine::Vec2(480, 270), 0)->setName(FRAME_NAME);

    struct Entry {
        const char* frame;
        const char* name;
        engine::Vec2 position;
        // A pointer to the member, not a copy of its value, so the table can be built while the
        // callbacks are still empty.
        Callback MusicPlayPauseLayer::*callback;
    };
    const Entry entries[] = {
        {RETRY_FRAME, RETRY_NAME, engine::Vec2(605, 245), &MusicPlayPauseLayer::onRetryCallback},
        {RETIRE_FRAME, RETIRE_NAME, engine::Vec2(355, 245), &MusicPlayPauseLayer::onRetireCallback},
        {CLOSE_FRAME, CLOSE_NAME, engine::Vec2(890, 315), &MusicPlayPauseLayer::onCloseCallback},
    };
    for (const Entry& entry : entries) {
        vexelLib::Button* button = vexelLib::Button::create(entry.frame, "", false);
        // One missing button fails the whole init, so a panel without a way to retry, retire or
        // close is not handed out.
        if (!button) return false;
        button->setPosition(entry.position);
        button->setName(entry.name);
        // Read the callback at tap time: the owner installs them after init.
        Callback MusicPlayPauseLayer::*member = entry.callback;
        button->setOnTouchEnd([this, member] { _onTapped(this->*member); });
        addChild(button);
    }
    return true;
}

void MusicPlayPauseLayer::_onTapped(const Callback& callback) const {
    // The empty test matters: calling an empty std::function throws.
    if (lockTouch || !callback) return;
    // A copy: the callback may replace itself or end the scene.
    Callback run = callback;
    run();
}

}  // namespace murex
