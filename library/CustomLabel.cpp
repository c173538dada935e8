/*
 * Gives a bitmap-font label its own shader program and keeps the program's uniforms in step with
 * the label's mode, colour type and mask. startAutoScroll sends the mask and queues a delayed
 * action; _beginScrolling then records the letters' x and schedules update, which places the
 * letters from those records and one running offset. setString and startAutoScroll first put the
 * letters back and drop the records, because a recorded index only has meaning for the text it was
 * taken from. The sub-label is a second CustomLabel with a program state of its own, so uniforms
 * go to it separately.
 */
#include "library/CustomLabel.h"

#include <cmath>
#include <new>

#include "library/CreateFunc.h"
#include "platform/engine/actions/ActionInstant.h"
#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramCache.h"
#include "platform/engine/rendering/GLProgramState.h"

namespace vexelLib {

// A hue of 0.56111109 is 202/360 of a turn. GrayScale has no entry, so a lookup has to allow for
// end().
const std::map<CustomLabel::ColorType, engine::Vec4> CustomLabel::HSV_COLOR_MAP = {
    {ColorType::Normal, {0.0f, 1.0f, 1.0f, 0.0f}},
    {ColorType::Pickup, {0.56111109f, 1.0f, 1.0f, 0.0f}},
    {ColorType::Blue, {0.54166663f, 1.0f, 1.0f, 0.0f}},
    {ColorType::Unshifted, {0.0f, 1.0f, 1.0f, 0.0f}},
    {ColorType::Red, {0.88888890f, 1.0f, 1.0f, 0.0f}},
    {ColorType::Purple, {0.79722226f, 1.0f, 1.0f, 0.0f}},
    {ColorType::Chaos, {0.58888888f, 0.15f, 1.0f, 2.0f}},
};

CustomLabel::CustomLabel() : Label(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP) {}

CustomLabel::~CustomLabel() = default;

CustomLabel* CustomLabel::createWithBMFont(const std::string& fontFilePath) {
    return autoreleasedIfInit(new (std::nothrow) CustomLabel(), [&](CustomLabel* label) {
        // A false from either step makes autoreleasedIfInit delete the label.
        if (!label->init() || !label->setBMFontFilePath(fontFilePath, engine::Vec2(), 0.0f))
            return false;
        // Kept because applySubTextScale builds the sub-label from the same font.
        label->_fontFilePath = fontFilePath;
        label->setMaxLineWidth(0.0f);
        return true;
    });
}

CustomLabel* CustomLabel::createWithTTF(const std::string& text, const std::string& fontFile,
                                        float fontSize) {
    return autoreleasedIfInit(new (std::nothrow) CustomLabel(), [&](CustomLabel* label) {
        return label->initWithTTF(text, fontFile, fontSize, engine::Size(),
                                  engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    });
}

// ---- The program and its uniforms ----

void CustomLabel::updateShaderProgram() {
    // A TrueType label stays on the engine's program; setMode and setColorMode turn back before
    // sending it anything.
    if (!isBitmapFont()) {
        Label::updateShaderProgram();
        _uModeLocation = 0;
        _uHsvLocation = 0;
        return;
    }
    engine::GLProgram* program = engine::GLProgramCache::getInstance()->getGLProgram(PROGRAM_NAME);
    // Once the program is installed this returns early, so setMode can call in freely without
    // losing the uniforms already set.
    if (getGLProgram() == program) return;
    // A state per label keeps one label's mode or colour from changing others that use the same
    // program.
    engine::GLProgramState* state = engine::GLProgramState::create(program);
    if (!state) return;
    _uModeLocation = program->getUniformLocation("u_mode");
    _uHsvLocation = program->getUniformLocation("u_hsv");
    _uSoftMaskParamsLocation = program->getUniformLocation("u_softMaskParams");
    _uEnableSoftMaskLocation = program->getUniformLocation("u_enableSoftMask");
    // A new state knows nothing of the label, so the stored mode and preset are sent again and the
    // mask starts off.
    state->setUniformInt(_uModeLocation, static_cast<int>(_mode));
    auto preset = HSV_COLOR_MAP.find(_colorType);
    if (preset != HSV_COLOR_MAP.end()) state->setUniformVec4(_uHsvLocation, preset->second);
    state->setUniformInt(_uEnableSoftMaskLocation, 0);
    setGLProgramState(state);
}

void CustomLabel::_sendMode() {
    if (engine::GLProgramState* state = getGLProgramState())
        state->setUniformInt(_uModeLocation, static_cast<int>(_mode));
}

void CustomLabel::_sendPreset() {
    auto preset = HSV_COLOR_MAP.find(_colorType);
    engine::GLProgramState* state = getGLProgramState();
    if (state && preset != HSV_COLOR_MAP.end())
        state->setUniformVec4(_uHsvLocation, preset->second);
}

void CustomLabel::_setSoftMask(CustomLabel* label, bool enabled) {
    if (!label) return;
    if (engine::GLProgramState* state = label->getGLProgramState())
        state->setUniformInt(label->_uEnableSoftMaskLocation, enabled ? 1 : 0);
}

void CustomLabel::setMode(Mode mode) {
    if (!isBitmapFont() || mode == _mode) return;
    _mode = mode;
    // Comes before _sendMode, since it may install the state and look up the location that
    // _sendMode writes to.
    updateShaderProgram();
    _sendMode();
}

void CustomLabel::setColorMode(ColorType type) {
    if (!isBitmapFont()) return;
    if (type == ColorType::GrayScale) {
        if (_mode != Mode::GrayScale) setMode(Mode::GrayScale);
        return;
    }
    if (HSV_COLOR_MAP.find(type) == HSV_COLOR_MAP.end()) return;
    if (_mode != Mode::Color) setMode(Mode::Color);
    // Going from Red to GrayScale and back to Red sends no preset: _colorType stayed Red and the
    // state still holds its HSV value.
    if (type != _colorType) {
        _colorType = type;
        _sendPreset();
    }
}

void CustomLabel::setMask(float centerOffset, float fadeStart, float fadeEnd) {
    _maskCenterOffset = centerOffset;
    _maskFadeStart = fadeStart;
    _maskFadeEnd = fadeEnd;
}

// ---- Text and marquee ----

void CustomLabel::setString(const std::string& text) {
    // Must run before the text changes, while the recorded indices still match the letters.
    resetScrollPosition();
    Label::setString(text);
    _textWidth = getContentSize().width;
}

void CustomLabel::startAutoScroll() {
    // Restores the letters and cancels both a running marquee and a pending start, so a second
    // call begins afresh.
    resetScrollPosition();
    unscheduleUpdate();
    stopActionByTag(AUTO_SCROLL_ACTION_TAG);

    const engine::Vec2 origin = convertToWorldSpace(engine::Vec2());
    // The mask centre is in world coordinates, taken once here: an origin at x 120 with an offset
    // of 80 gives 200. A label moved later keeps the old centre until the next start.
    const engine::Vec3 params(origin.x + _maskCenterOffset, _maskFadeStart, _maskFadeEnd);
    for (CustomLabel* label : {this, _subLabel}) {
        if (!label || (label == _subLabel && !_subLabel->isVisible())) continue;
        if (engine::GLProgramState* state = label->getGLProgramState())
            state->setUniformVec3(label->_uSoftMaskParamsLocation, params);
        _setSoftMask(label, true);
    }

    auto* start =
        engine::Sequence::create({engine::DelayTime::create(AUTO_SCROLL_DELAY),
                                  engine::CallFunc::create([this] { _beginScrolling(); })});
    if (!start) return;
    // The tag lets finishAutoScroll or another start cancel a marquee that is still waiting out
    // its delay.
    start->setTag(AUTO_SCROLL_ACTION_TAG);
    runAction(start);
}

void CustomLabel::_beginScrolling() {
    _scrollOffset = 0.0f;
    _letterBasePositions.clear();
    _subLetterBasePositions.clear();
    auto record = [](CustomLabel* label, std::vector<int32_t>& positions) {
        const int length = label->getStringLength();
        positions.reserve(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i) {
            engine::Sprite* letter = label->getLetter(i);
            // The x is cut to a whole number (37.8 is recorded as 37). A missing letter still
            // takes a slot, so that list positions equal letter indices.
            positions.push_back(letter ? static_cast<int32_t>(letter->getPositionX()) : 0);
        }
    };
    record(this, _letterBasePositions);
    if (_subLabel && _subLabel->isVisible()) record(_subLabel, _subLetterBasePositions);
    scheduleUpdate();
}

// The records are kept, so resetScrollPosition can still put the letters back afterwards.
void CustomLabel::finishAutoScroll() {
    _setSoftMask(this, false);
    stopActionByTag(AUTO_SCROLL_ACTION_TAG);
    unscheduleUpdate();
}

float CustomLabel::repeat(float v, float lower, float upper) {
    const float period = upper - lower;
    // Written as a negation so that a NaN period is turned away too.
    if (!(period > 0.0f)) return v;
    // With bounds -50 and 300 the period is 350: 310 wraps to -40, and -60 wraps to 290. A value
    // equal to a bound is returned as it is.
    if (v > upper) return lower + std::fmod(v - upper, period);
    if (v < lower) return upper - std::fmod(lower - v, period);
    return v;
}

void CustomLabel::update(float dt) {
    _scrollOffset -= AUTO_SCROLL_SPEED * dt;
    // The records are empty when setString cleared them while the update was still scheduled; the
    // first record is read just below.
    if (_letterBasePositions.empty()) return;
    const float lower = static_cast<float>(_letterBasePositions[0]) - 50.0f;
    const float upper = _textWidth + 100.0f;
    for (size_t i = 0; i < _letterBasePositions.size(); ++i) {
        engine::Sprite* letter = getLetter(static_cast<int>(i));
        if (!letter) continue;
        // Computed from the recorded x, not the current one, so wrapping adds up no error. With a
        // first letter at 10 and a text width of 200 the bounds are -40 and 300; after 2 s the
        // offset is -90, and that letter goes from -80 to 260.
        const float x = _scrollOffset + static_cast<float>(_letterBasePositions[i]);
        letter->setPositionX(repeat(x, lower, upper));
    }
    if (!_subLabel || !_subLabel->isVisible()) return;
    // The same bounds, seen from inside the scaled sub-label.
    auto toSub = [this](float x) {
        return _subLabel->convertToNodeSpace(convertToWorldSpace(engine::Vec2(x, 0.0f))).x;
    };
    const float subLower = toSub(lower);
    const float subUpper = toSub(upper);
    const float subScale = _subLabel->getScaleX();
    // Positions inside the sub-label are multiplied by its scale on screen, so the offset is
    // divided by it: at scale 0.5, -45 becomes -90 and both parts move at the same speed.
    const float subOffset = subScale != 0.0f ? _scrollOffset / subScale : 0.0f;
    for (size_t j = 0; j < _subLetterBasePositions.size(); ++j) {
        engine::Sprite* letter = _subLabel->getLetter(static_cast<int>(j));
        if (!letter) continue;
        const float x = subOffset + static_cast<float>(_subLetterBasePositions[j]);
        letter->setPositionX(repeat(x, subLower, subUpper));
    }
}

void CustomLabel::resetScrollPosition() {
    auto restore = [](CustomLabel* label, const std::vector<int32_t>& positions) {
        for (size_t i = 0; i < positions.size(); ++i) {
            if (engine::Sprite* letter = label->getLetter(static_cast<int>(i)))
                letter->setPositionX(static_cast<float>(positions[i]));
        }
    };
    restore(this, _letterBasePositions);
    // Done for a hidden sub-label too, since it may have been hidden after its letters were
    // recorded.
    if (_subLabel) restore(_subLabel, _subLetterBasePositions);
    _scrollOffset = 0.0f;
    _letterBasePositions.clear();
    _subLetterBasePositions.clear();
}

// ---- Sub-text ----

void CustomLabel::applySubTextScale(int index, float scale) {
    if (!isBitmapFont() || index < 0 || index >= getStringLength()) return;
    // The index counts characters, not bytes, so the text is cut as UTF-32; cutting the UTF-8 form
    // could split a character.
    const std::u32string tail = utf8ToUtf32(getString()).substr(static_cast<size_t>(index));
    if (!_subLabel) {
        _subLabel = createWithBMFont(_fontFilePath);
        if (!_subLabel) return;
        addChild(_subLabel);
    }
    _subLabel->setVisible(true);
    // setColorMode passes on both the mode and the preset; the other modes need no preset.
    if (_mode == Mode::Color) {
        _subLabel->setColorMode(_colorType);
    } else {
        _subLabel->setMode(_mode);
    }
    _subLabel->setAnchorPoint({getAnchorPoint().x, 0.0f});
    _subLabel->setPosition(0.0f, 0.0f);
    _subLabel->setAlignment(getHorizontalAlignment(), getVerticalAlignment());
    _subLabel->setString(utf32ToUtf8(tail));
    if (engine::Sprite* letter = getLetter(index)) {
        // Moves from the letter's centre to its left edge: a centre at 100 and a width of 20 give
        // 90.
        _subLabel->setPositionX(letter->getPositionX() - letter->getContentSize().width * 0.5f);
    }
    // The label keeps its full string, so the tail's own letters are hidden or they would be drawn
    // twice.
    for (int i = index; i < getStringLength(); ++i) {
        if (engine::Sprite* letter = getLetter(i)) letter->setVisible(false);
    }
    _subLabel->setScale(scale);
    // The right end of the scaled tail, which update uses for its wrap bound: a start at 90 plus
    // 80 x 0.5 gives 130.
    _textWidth = _subLabel->getPositionX() + _subLabel->getContentSize().width * scale;
}

void CustomLabel::resetSubText() {
    if (!_subLabel) return;
    _subLabel->setVisible(false);
    // finishAutoScroll leaves this mask on, so it is cleared here.
    _setSoftMask(_subLabel, false);
    for (int i = 0; i < getStringLength(); ++i) {
        if (engine::Sprite* letter = getLetter(i)) letter->setVisible(true);
    }
}

}  // namespace vexelLib
