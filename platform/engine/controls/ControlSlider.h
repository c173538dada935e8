#pragma once

#include <string>

#include "platform/engine/controls/Control.h"

namespace engine {

class Sprite;

// A horizontal slider made of a background, a progress and a thumb sprite (children of
// the slider, which retains them). Its content size is the background's; the background
// fills it, the progress shows the part of the background's width left of the thumb, and
// the thumb's centre sits at x = width x (value - minimum) / (maximum - minimum), at half
// the height. Main thread only; create returns an autoreleased slider or nullptr.
//
// Values: minimum 0 and maximum 1 by default; the value is kept within the allowed range
// (by default the whole range), continuously. Setting the minimum (maximum) also sets the
// minimum (maximum) allowed value; a minimum not below the maximum pushes the maximum to
// minimum + 1 (and the other way round). VALUE_CHANGED is sent whenever the value changes.
//
// Touches: onTouchBegan accepts a touch when the slider is enabled, it and its ancestors
// are visible, and the touch is inside: the background's rectangle widened by half the
// thumb's width at both ends and, if the thumb is taller, to the thumb's height. While
// the touch is held the value follows its x (clamped into the allowed range) and the thumb
// is greyed (180); the last value is taken at the end. A cancelled touch keeps the value
// reached. A disabled slider shows its thumb at half opacity.
class ControlSlider : public Control {
public:
    static ControlSlider* create(Sprite* background, Sprite* progress, Sprite* thumb);
    // Sprites from frames of the sprite-frame cache; nullptr when one is missing.
    static ControlSlider* create(const std::string& backgroundFrame,
                                 const std::string& progressFrame, const std::string& thumbFrame);

    ControlSlider();
    ~ControlSlider() override;
    // False when a sprite is null.
    virtual bool initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb);

    virtual void setValue(float value);
    float getValue() const { return _value; }
    virtual void setMinimumValue(float value);
    float getMinimumValue() const { return _minimumValue; }
    virtual void setMaximumValue(float value);
    float getMaximumValue() const { return _maximumValue; }
    // Clamped into [minimum, maximum].
    void setMinimumAllowedValue(float value);
    float getMinimumAllowedValue() const { return _minimumAllowedValue; }
    void setMaximumAllowedValue(float value);
    float getMaximumAllowedValue() const { return _maximumAllowedValue; }

    Sprite* getBackgroundSprite() const { return _background; }
    Sprite* getProgressSprite() const { return _progress; }
    Sprite* getThumbSprite() const { return _thumb; }

    void setEnabled(bool enabled) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    bool isTouchInside(Touch* touch) const override;

    // The value a point of the slider's own space stands for (allowed range applied).
    float valueForLocation(const Vec2& location) const;

protected:
    virtual void sliderBegan(const Vec2& location);
    virtual void sliderMoved(const Vec2& location);
    virtual void sliderEnded(const Vec2& location);
    // Places the thumb and sizes the progress for the value.
    void layout();

private:
    float _clampAllowed(float value) const;

    Sprite* _background = nullptr;
    Sprite* _progress = nullptr;
    Sprite* _thumb = nullptr;
    Rect _progressRect;
    float _value = 0.0f;
    float _minimumValue = 0.0f;
    float _maximumValue = 1.0f;
    float _minimumAllowedValue = 0.0f;
    float _maximumAllowedValue = 1.0f;
};

}  // namespace engine
