#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/nodes/Node.h"

namespace engine {
class Sprite;
}

namespace murex {

// Two full-screen picture pages shown before the first play: a tap (begun and ended inside
// the 960 x 540 layer) turns to page 2, another closes the layer. Each page takes taps only
// from 1 s after it appeared; while it takes them the layer swallows every touch. At the end
// the close callback runs, then the layer removes itself from its parent (which releases
// it). The pages are children (the node tree owns them; pageSprites only points at them).
// Made by create (self-releasing); the owner adds it and calls show. Main thread only.
class TutorialLayer : public engine::Node {
public:
    using Callback = std::function<void()>;

    // Image files (not sheet frames), in page order.
    static const std::vector<std::string> TUTORIAL_IMAGES;
    static constexpr float TAP_DELAY = 1.0f;
    static constexpr float SLIDE_DURATION = 0.5f;

    // Null when init fails.
    static TutorialLayer* create();

    bool init() override;
    // Shows page 1; the flag has no effect.
    void show(bool animated);
    virtual Callback getOnCloseCallback() const { return onCloseCallback; }
    virtual void setOnCloseCallback(Callback callback) { onCloseCallback = std::move(callback); }
    // The current page at the screen centre; animated, it first comes in from x 1440.
    void slideIn(bool animated);
    // Moves the whole layer to (-480, -270) in 0.5 s, then removes it from its parent.
    void close();

    const std::vector<engine::Sprite*>& getPageSprites() const { return pageSprites; }

protected:
    TutorialLayer() = default;

private:
    // After the delay, taps on the current page call onTap.
    void _listenAfterDelay(void (TutorialLayer::*onTap)());
    void _onPage1Tapped();
    void _onPage2Tapped();
    void _finish();

    std::vector<engine::Sprite*> pageSprites;
    Callback onCloseCallback;
    size_t _currentPage = 0;
};

}  // namespace murex
