#pragma once

#include "platform/engine/controls/ControlSlider.h"

namespace vexelLib {

// The options screen's slider: the engine's control slider with the option pictures, nine
// step marks at the inner tenths of its width (y 50), and the click effect when a touch it
// accepts begins and when a touch ends. Range, value and dragging are the engine's.
// Main thread only; create returns a self-releasing slider, or nothing when the engine's
// initialisation fails. A picture missing from the sprite-frame cache shows as an empty
// sprite: the slider is still made.
class Slider : public engine::ControlSlider {
public:
    static constexpr const char* BACK_FRAME = "music_select_option_slider_back.png";
    static constexpr const char* FORE_FRAME = "music_select_option_slider_fore.png";
    static constexpr const char* THUMB_FRAME = "music_select_option_slider_button.png";
    static constexpr const char* STEP_FRAME = "music_select_option_slider_step.png";

    static Slider* create();

    Slider() = default;
    ~Slider() override;

    // Adds the nine step marks.
    void setup();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
};

}  // namespace vexelLib
