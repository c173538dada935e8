#pragma once

#include <string>

#include "library/PopupBase.h"

namespace engine {
class Sprite;
}

namespace vexelLib {
class CustomLabel;
}

namespace murex {

// The music-offset setting: a looping metronome, a line that sweeps the screen once per
// second with the track's play position, a fixed marker at the offset (0.96 units per
// millisecond), and two buttons that move the offset by 5 ms, without bounds. Opened over
// the play options on the song-selection scene. While open the engine runs at a 1/240 s
// frame interval; every close restores 1/60 s, restores the song-selection sound and
// stores the offset (there is no cancel).
//
// For its first second the popup is silent and holds the touch guard; then the metronome
// starts and the line moves. Decision: a close before that second is over cancels the start
// step and lowers the guard it held, so nothing plays afterwards. Decision: over a scene that
// is not the song-selection scene, a close restarts the song-selection music as the course
// list does. Decision: while open no preview starts (the preview player is held); one
// that became ready meanwhile starts on close, as a paused one resumes.
//
// Ownership: create returns a self-releasing popup; open(true) adds it to the running scene,
// the close button removes it after it has slid out. Main thread only.
class TimingAdjustLayer : public vexelLib::PopupBase {
public:
    static constexpr const char* TIMING_BGM = "SystemSound/Bgm/timing.ogg";
    static constexpr const char* MUSIC_SELECT_BGM = "SystemSound/Bgm/music_select.ogg";
    static constexpr double OPEN_FRAME_INTERVAL = 1.0 / 240.0;
    static constexpr double NORMAL_FRAME_INTERVAL = 1.0 / 60.0;
    static constexpr float START_DELAY = 1.0f;
    static constexpr int STEP_MS = 5;
    static constexpr int START_ACTION_TAG = 4121;

    static TimingAdjustLayer* create();

    ~TimingAdjustLayer() override;

    // False when the popup base cannot be initialised. Reads the stored offset.
    bool init() override;
    void open(bool addToRunningScene) override;
    void close(bool removeFromParent) override;
    // Moves the line with the metronome's play position; scheduled while it plays.
    void update(float dt) override;

    // Places the offset marker for the working offset.
    void updateFixedLine();

    int getOffset() const { return offset; }
    vexelLib::CustomLabel* getOffsetLabel() const { return offsetLabel; }
    engine::Sprite* getMovingLine() const { return movingLine; }
    engine::Sprite* getOffsetMarker() const { return offsetMarker; }

    // The label's text for an offset: tens of milliseconds as stream insertion writes a float.
    static std::string formatOffset(int offsetMs);
    static float markerX(int offsetMs);

protected:
    TimingAdjustLayer() = default;

private:
    void _step(int deltaMs);
    void _start();

    int offset = 0;
    vexelLib::CustomLabel* offsetLabel = nullptr;
    engine::Sprite* movingLine = nullptr;
    engine::Sprite* offsetMarker = nullptr;
    bool startPending = false;
};

}  // namespace murex
