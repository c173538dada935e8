#include "platform/engine/events/GLView.h"

#include <algorithm>

#include "platform/engine/base/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventTouch.h"
#include "platform/engine/events/Touch.h"

namespace engine {

GLView::~GLView() {
    for (Touch* touch : _active) delete touch;
}

void GLView::setFrameSize(float width, float height) {
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    _frameWidth = width;
    _frameHeight = height;
    _scale = std::min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
    _offsetX = (width - DESIGN_WIDTH * _scale) / 2.0f;
    _offsetY = (height - DESIGN_HEIGHT * _scale) / 2.0f;
}

Vec2 GLView::convertFromWindowPixels(const Vec2& pixels) const {
    return {(pixels.x - _offsetX) / _scale, (_frameHeight - pixels.y - _offsetY) / _scale};
}

void GLView::touchBegan(int id, float x, float y) { _buffer.push_back({Phase::BEGAN, id, x, y}); }
void GLView::touchMoved(int id, float x, float y) { _buffer.push_back({Phase::MOVED, id, x, y}); }
void GLView::touchEnded(int id, float x, float y) { _buffer.push_back({Phase::ENDED, id, x, y}); }
void GLView::touchCancelled(int id, float x, float y) {
    _buffer.push_back({Phase::CANCELLED, id, x, y});
}

void GLView::deliverBufferedTouches() {
    deliverBufferedTouches(Director::getInstance()->getEventDispatcher());
}

void GLView::deliverBufferedTouches(EventDispatcher* dispatcher) {
    std::vector<Input> batch;
    batch.swap(_buffer);
    for (const Input& input : batch) _deliver(input, dispatcher);
}

Touch* GLView::_find(int id) const {
    for (Touch* touch : _active) {
        if (touch->getId() == id) return touch;
    }
    return nullptr;
}

void GLView::_deliver(const Input& input, EventDispatcher* dispatcher) {
    Touch* touch = _find(input.id);
    EventTouch::EventCode code;
    switch (input.phase) {
        case Phase::BEGAN:
            if (touch) return;
            if (!_multipleTouchEnabled && !_active.empty()) return;
            touch = new Touch(input.id, {input.x, input.y});
            _active.push_back(touch);
            code = EventTouch::EventCode::BEGAN;
            break;
        case Phase::MOVED:
            if (!touch) return;
            touch->setLocation({input.x, input.y});
            code = EventTouch::EventCode::MOVED;
            break;
        case Phase::ENDED:
        case Phase::CANCELLED:
            if (!touch) return;
            touch->setLocation({input.x, input.y});
            _active.erase(std::find(_active.begin(), _active.end(), touch));
            code = input.phase == Phase::ENDED ? EventTouch::EventCode::ENDED
                                               : EventTouch::EventCode::CANCELLED;
            break;
        default:
            return;
    }
    if (dispatcher) {
        EventTouch event(code, {touch});
        dispatcher->dispatchEvent(&event);
    }
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        delete touch;
    }
}

}  // namespace engine
