#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math/Size.h"
#include "platform/engine/math/Vec2.h"

namespace engine {

class EventDispatcher;
class Touch;

// The window and the phone's touch screen. A plain object: whoever news it owns it, and
// Director::setOpenGLView hands it to the director for good. Main thread only:
// the host (and tests) inject touches between frames; they are buffered and delivered,
// in arrival order, one event per injected call, by deliverBufferedTouches, which the
// director runs as the first step of every frame.
//
// Coordinates: injected touches are in design units (960 x 540, origin bottom left);
// a host that has window pixels converts them with convertFromWindowPixels first.
// Design resolution 960 x 540 is shown whole (letterboxed, centred) in the frame.
//
// Multi-touch switch (on by default, as the phone's view): while off, a touch that
// begins while another delivered touch is still down is dropped with all its phases;
// touches already down keep their phases, so no listener is left with a claim that
// never ends. Malformed input (began for an id already down, phases for an id not down)
// is ignored.
class GLView {
public:
    static constexpr float DESIGN_WIDTH = 960.0f;
    static constexpr float DESIGN_HEIGHT = 540.0f;

    GLView() = default;
    // The window's title (the game names its view; the phone shows it nowhere).
    explicit GLView(std::string viewName) : _viewName(std::move(viewName)) {}
    ~GLView();
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    const std::string& getViewName() const { return _viewName; }
    void setViewName(const std::string& name) { _viewName = name; }

    // Window size in pixels; 960 x 540 by default. Non-positive sizes are ignored.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return {_frameWidth, _frameHeight}; }
    Size getDesignResolutionSize() const { return {DESIGN_WIDTH, DESIGN_HEIGHT}; }
    // Pixels per design unit.
    float getScale() const { return _scale; }
    // Window pixels (origin top left) to design units (origin bottom left).
    Vec2 convertFromWindowPixels(const Vec2& pixels) const;

    void setMultipleTouchEnabled(bool enabled) { _multipleTouchEnabled = enabled; }
    bool isMultipleTouchEnabled() const { return _multipleTouchEnabled; }

    // Injection, in design units; buffered until deliverBufferedTouches.
    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void touchCancelled(int id, float x, float y);

    // Delivers what was buffered before the call through the director's dispatcher, or
    // through the given one (tests). Touches injected by a handler wait for the next call.
    void deliverBufferedTouches();
    void deliverBufferedTouches(EventDispatcher* dispatcher);
    size_t getBufferedTouchCount() const { return _buffer.size(); }
    // Touches currently down and delivered; owned by the view, valid until they end.
    const std::vector<Touch*>& getActiveTouches() const { return _active; }

private:
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };
    struct Input {
        Phase phase;
        int id;
        float x;
        float y;
    };
    void _deliver(const Input& input, EventDispatcher* dispatcher);
    Touch* _find(int id) const;

    std::string _viewName;
    float _frameWidth = DESIGN_WIDTH;
    float _frameHeight = DESIGN_HEIGHT;
    float _scale = 1.0f;
    float _offsetX = 0.0f;
    float _offsetY = 0.0f;
    bool _multipleTouchEnabled = true;
    std::vector<Input> _buffer;
    std::vector<Touch*> _active;
};

}  // namespace engine
