#pragma once

// Shared by the play tests and the play frame benchmark (no test framework here).

#include <functional>
#include <vector>

#include "library/TouchUtil.h"
#include "platform/audio/Ck.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Layer.h"
#include "play/manager/MusicPlayManager.h"
#include "play/manager/TouchManager.h"

namespace playtest {

// What the play scene does each frame, on a plain node of the running scene: the audio
// kit's update (the application's), the controller, then the touch tracker; and the
// touches of the scene's all-at-once listener into the tracker.
class PlayHost : public engine::Layer {
public:
    static PlayHost* create() {
        auto* host = new PlayHost();
        host->init();
        host->autorelease();
        return host;
    }
    bool init() override {
        if (!engine::Layer::init()) return false;
        auto forward = [](void (murex::TouchManager::*phase)(int, float, float)) {
            return [phase](const std::vector<engine::Touch*>& touches) {
                for (engine::Touch* t : touches) {
                    (murex::TouchManager::getInstance()->*phase)(t->getId(), t->getLocation().x,
                                                                 t->getLocation().y);
                }
            };
        };
        vexelLib::TouchUtil::addEventListenerTouchAllAtOneceAllArea(
            this, forward(&murex::TouchManager::begin), forward(&murex::TouchManager::move),
            forward(&murex::TouchManager::end), forward(&murex::TouchManager::cancel));
        scheduleUpdate();
        return true;
    }
    void update(float dt) override {
        CkUpdate();
        if (manager) manager->update(dt);
        if (probe) probe();
        murex::TouchManager::getInstance()->update();
        ++frames;
    }
    murex::MusicPlayManager* manager = nullptr;
    std::function<void()> probe;  // runs where the controller reads the touches
    int frames = 0;
};

}  // namespace playtest
