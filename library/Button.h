#pragma once

#include <string>

#include "library/ButtonBase.h"

namespace vexelLib {

// The plain button: a picture from the sprite-frame cache (or a given sprite), an optional
// pressed picture shown over it while pressed, the click effect on. Without a pressed
// picture the sprite itself turns grey while pressed and white again at release (a colour
// its owner gave it is lost then). A frame name the cache lacks gives an empty picture (the
// button still exists, with a touch area of just the margin); a pressed frame name the
// cache lacks means no pressed picture. Ownership as ButtonBase. Main thread only.
class Button : public ButtonBase {
public:
    // An empty pressed name means no pressed picture.
    static Button* create(const std::string& normalFrame, const std::string& pressedFrame,
                          bool swallow);
    // Nothing when the sprite is null.
    static Button* create(engine::Sprite* sprite, bool swallow);

    using ButtonBase::init;
    virtual bool init(const std::string& normalFrame, const std::string& pressedFrame,
                      bool swallow);
    // The pressed sprite may be null.
    virtual bool init(engine::Sprite* normal, engine::Sprite* pressed, bool swallow);

    // Exactly this size, centred on the button.
    void setTouchAreaSize(float width, float height);
    // The sprite's current size plus extra: half of it beyond each edge.
    void setExtraTouchAreaSize(float extra);
    // Shows that frame; the touch area keeps its size.
    void setTexture(const std::string& frameName);

    engine::Sprite* getPressedSprite() const { return _pressedSprite; }

protected:
    Button() = default;
    void _pressed() override;
    void _released() override;

private:
    engine::Sprite* _pressedSprite = nullptr;
};

}  // namespace vexelLib
