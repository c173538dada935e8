#pragma once

#include <cstdint>
#include <string>

#include "library/ButtonBase.h"

namespace engine {
class Scale9Sprite;
}

namespace vexelLib {

class CustomLabel;

// The four kinds of captioned button, by number (callers pass 0 to 3).
enum class CommonButtonType : int32_t {
    SmallFit = 0,  // "common_button_2.png", caption font 1 at 0.5, as wide as the caption + 40
    Fit = 1,       // "common_button_1.png", caption font 2 at 0.7, as wide as the caption + 40
    Wide = 2,      // "common_button_1.png", 200 wide
    Medium = 3,    // "common_button_1.png", 180 wide
};

// The captioned button of the dialogs: a nine-slice picture stretched by its middle column
// and a bitmap-font caption 5 points above its centre, click sound on, touches swallowed.
// Ownership as ButtonBase: the picture and caption are children. Decision: a kind outside
// 0 to 3 is built as kind 1. Main thread only.
class CommonButton : public ButtonBase {
public:
    // Nothing when the button base cannot be initialised.
    static CommonButton* create(CommonButtonType type, const std::string& caption);

    ~CommonButton() override;

    using ButtonBase::init;
    bool init(CommonButtonType type, const std::string& caption);

    // The caption: no parent, anchor (0.5, 0.5), at (0, 5), vertically centred.
    static CustomLabel* createLabel(CommonButtonType type, const std::string& caption);
    // The picture for that caption: the frame's height, the kind's width, anchor (0.5, 0.5).
    static engine::Scale9Sprite* createSprite(CommonButtonType type, CustomLabel* label);

    CustomLabel* getLabel() const { return label; }

protected:
    CommonButton() = default;

private:
    CustomLabel* label = nullptr;
};

}  // namespace vexelLib
