#pragma once

#include "library/PopupBase.h"

namespace engine {
class Node;
}

namespace vexelLib {
class Button;
class Slider;
class Switch;
}  // namespace vexelLib

namespace murex {

// The play options of the song-selection scene: hi-speed (0.1 to 10 on a scale from 0),
// sound-effect and music volume (0 to 1), mirror, hard gauge, fast/slow display and auto
// play, plus the timing adjustment, the records and (Japanese UI only) a help overlay.
// Every value is read from the player settings when the popup is built and written back,
// with the volumes applied, only by the close button: until then the sliders change no
// sound. While the help overlay shows, a tap anywhere only dismisses it.
//
// Ownership: create returns a self-releasing popup; open(true) adds it to the running
// scene. It closes with close(false) and stays a hidden child of the scene, so each options
// tap builds a new one. The timing and records popups it opens are their own. Main thread
// only.
class OptionLayer : public vexelLib::PopupBase {
public:
    static constexpr float HELP_FADE_DURATION = 0.5f;

    static OptionLayer* create();

    ~OptionLayer() override;

    // False when the popup base cannot be initialised.
    bool init() override;
    // The base's open, then the help overlay hidden.
    void open(bool addToRunningScene) override;

    vexelLib::Slider* getHiSpeedSlider() const { return hiSpeedSlider; }
    vexelLib::Slider* getSeSlider() const { return seSlider; }
    vexelLib::Slider* getBgmSlider() const { return bgmSlider; }
    vexelLib::Switch* getMirrorSwitch() const { return mirrorSwitch; }
    vexelLib::Switch* getAutoSwitch() const { return autoSwitch; }
    vexelLib::Switch* getHardSwitch() const { return hardSwitch; }
    vexelLib::Switch* getFastSlowSwitch() const { return fastSlowSwitch; }
    engine::Node* getHelpOverlay() const { return helpOverlay; }
    // Null in the English UI.
    vexelLib::Button* getHelpButton() const { return helpButton; }

protected:
    OptionLayer() = default;

private:
    // Writes every widget value to the player settings, then applies the volumes.
    void _save();
    void _showHelp();
    void _dismissHelp();

    engine::Node* root = nullptr;
    vexelLib::Slider* hiSpeedSlider = nullptr;
    vexelLib::Slider* seSlider = nullptr;
    vexelLib::Slider* bgmSlider = nullptr;
    vexelLib::Switch* mirrorSwitch = nullptr;
    vexelLib::Switch* autoSwitch = nullptr;
    vexelLib::Switch* hardSwitch = nullptr;
    vexelLib::Switch* fastSlowSwitch = nullptr;
    engine::Node* helpOverlay = nullptr;
    engine::Node* touchCatcher = nullptr;
    vexelLib::Button* helpButton = nullptr;
};

}  // namespace murex
