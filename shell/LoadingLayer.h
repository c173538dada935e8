#pragma once

#include "platform/engine/nodes/Layer.h"

namespace murex {

class LoadingBar;

// The modal band shown while a long operation runs (cloud backup or restore): black at
// alpha 200 across the screen between y 195 and 345, holding a loading bar with only its
// spinner and caption. From open() until its close animation has ended it holds the
// counted touch guard once, so no touch reaches anything below. An engine node; the scene
// graph owns it once added, and it removes itself after closing. Main thread only.
//
// Decision: open() while open and close() while closing or closed do nothing, so every
// push of the guard is popped exactly once; a layer that leaves the scene before its
// close animation ends pops the guard as it goes.
class LoadingLayer : public engine::LayerColor {
public:
    static constexpr float ANIMATION_SECONDS = 0.3f;

    static LoadingLayer* create();
    // Creates the layer, adds it to the running scene at zOrder and opens it; null when
    // there is no running scene.
    static LoadingLayer* createAndOpen(int zOrder);

    bool init() override;
    void open();
    void close();

    void onExit() override;

    LoadingBar* getLoadingBar() const { return loadingBar; }
    bool isHoldingTouchGuard() const { return holdingGuard; }

protected:
    LoadingLayer() = default;

private:
    void _releaseGuard();

    LoadingBar* loadingBar = nullptr;
    bool holdingGuard = false;
    bool closing = false;
};

}  // namespace murex
