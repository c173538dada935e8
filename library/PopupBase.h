#pragma once

#include <functional>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Size.h"
#include "platform/engine/nodes/Layer.h"

namespace vexelLib {

// The base of every dialog: a window-sized colour layer that dims what lies under it,
// swallows every touch that reaches it, and carries one content node (the frame, texts and
// buttons) that slides in from above the screen on open and out upwards on close, in 0.5 s.
// While a slide runs the popup holds the touch guard (TouchUtil), once. Main thread only.
//
// Ownership: subclasses allocate themselves, run an initialisation, and autorelease on
// success; the scene graph keeps the popup and its content node (a child). The callbacks
// are owned by the popup; empty ones are skipped.
//
// The guard: each popup holds at most one raise of the guard. A slide that replaces one
// still running (open or close called mid-slide) keeps that raise and lowers it at its own
// end; a popup that leaves the running scene mid-slide lowers it as it goes. So every raise
// is lowered exactly once. A replaced slide's callback (onOpened or onClosed) does not run.
class PopupBase : public engine::LayerColor {
public:
    static constexpr float SLIDE_DURATION = 0.5f;
    static constexpr int SCENE_Z_ORDER = 1000;
    static constexpr const char* FRAME_NAME = "common_window.png";

    PopupBase() = default;
    ~PopupBase() override;

    // The dimming layer, the content node at the centre of the screen and the background
    // listener; false only when the colour layer cannot be initialised. The callbacks are
    // reset to empty.
    bool initWithoutFrame(const engine::Color4B& color);
    // Black at alpha 100.
    bool initWithoutFrame();
    // initWithoutFrame(), then the nine-slice frame "common_window.png" of that size,
    // centred on the content node.
    bool init(const engine::Size& size);

    // addToScene: adds the popup to the running scene at z 1000 first; otherwise the popup
    // must already be in the scene graph. Slides the content down from twice the screen
    // height to the screen's middle (back-out); then onOpened.
    virtual void open(bool addToScene);
    // Slides the content up to twice the screen height (back-in); then hides the popup,
    // calls onClosed (still in the scene graph) and, with remove, removes it from its parent.
    virtual void close(bool remove);

    void setOnOpened(std::function<void()> callback) { onOpened = std::move(callback); }
    void setOnClosed(std::function<void()> callback) { onClosed = std::move(callback); }

    engine::Node* getContentNode() const { return contentNode; }
    // Whether a slide of this popup holds the touch guard now.
    bool isHoldingTouchGuard() const { return holdingGuard; }

    void onExit() override;

protected:
    engine::Node* contentNode = nullptr;
    std::function<void()> onClosed;
    std::function<void()> onOpened;
    // Called when a touch claimed by the popup's own listener ends on it (the dimmed area
    // or the frame). Subclasses assign it.
    std::function<void()> onBackgroundTouched;

private:
    using engine::LayerColor::init;

    void _raiseGuard();
    void _lowerGuard();
    void _onOpenFinished();
    void _onCloseFinished(bool remove);

    bool holdingGuard = false;
};

}  // namespace vexelLib
