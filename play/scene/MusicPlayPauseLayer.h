#pragma once

#include <functional>

#include "platform/engine/nodes/Node.h"

namespace vexelLib {
class Button;
}

namespace murex {

// The panel over a paused play: a frame and three picture buttons, retry, retire and close.
// It only reports which button was tapped, through the stored callbacks its owner (the play
// scene) installs; it never hides, moves or locks itself. While the lock is set (from init
// until the owner releases it after the slide-in) a tap plays the click and nothing else,
// and is not remembered. The pictures and buttons are children (the node tree owns them).
// Made by create (self-releasing). Main thread only.
class MusicPlayPauseLayer : public engine::Node {
public:
    using Callback = std::function<void()>;

    static constexpr const char* FRAME = "music_play_pause_frame.png";
    static constexpr const char* RETRY_FRAME = "music_play_pause_retry.png";
    static constexpr const char* RETIRE_FRAME = "music_play_pause_retire.png";
    static constexpr const char* CLOSE_FRAME = "music_play_pause_close.png";
    // Names of the children, for the owner and tests.
    static constexpr const char* FRAME_NAME = "frame";
    static constexpr const char* RETRY_NAME = "retry";
    static constexpr const char* RETIRE_NAME = "retire";
    static constexpr const char* CLOSE_NAME = "close";

    // Null when init fails.
    static MusicPlayPauseLayer* create();

    bool init() override;
    virtual Callback getOnRetireCallback() const { return onRetireCallback; }
    virtual void setOnRetireCallback(Callback callback) { onRetireCallback = std::move(callback); }
    virtual Callback getOnRetryCallback() const { return onRetryCallback; }
    virtual void setOnRetryCallback(Callback callback) { onRetryCallback = std::move(callback); }
    virtual Callback getOnCloseCallback() const { return onCloseCallback; }
    virtual void setOnCloseCallback(Callback callback) { onCloseCallback = std::move(callback); }
    virtual bool getLockTouch() const { return lockTouch; }
    virtual void setLockTouch(bool lock) { lockTouch = lock; }

protected:
    MusicPlayPauseLayer() = default;

private:
    // The callback runs only when unlocked and set. It may replace the scene.
    void _onTapped(const Callback& callback) const;

    Callback onRetireCallback;
    Callback onRetryCallback;
    Callback onCloseCallback;
    bool lockTouch = true;
};

}  // namespace murex
