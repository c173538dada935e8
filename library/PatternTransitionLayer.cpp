/*
 * Drives a pattern sprite's threshold uniform from one end of its range to the other over a timed
 * run. Init prepares the hidden sprite and its program, beginTransition sets the start value and
 * schedules update, and update moves the value until the time is up. The running flag ties them
 * together: it blocks a second start and changes of the edge length until the run has ended.
 */
#include "library/PatternTransitionLayer.h"

#include <cmath>

#include "library/PatternTransitionShader.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramState.h"

namespace {
constexpr const char* UNIFORM_PERCENT = "u_percent";
constexpr const char* UNIFORM_STLENGTH = "u_stlength";
}  // namespace

PatternTransitionLayer::~PatternTransitionLayer() {
    // Either pointer is still null when init failed before setting it.
    if (programState) programState->release();
    if (program) program->release();
}

bool PatternTransitionLayer::init(const std::string& file, bool soft) {
    if (!engine::Layer::init()) return false;

    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return false;
    const engine::Size& layerSize = getContentSize();
    const engine::Size& spriteSize = sprite->getContentSize();
    // An image with an empty side would divide by zero and keeps its scale. A 100 by 50 image in a
    // 400 by 400 layer is scaled by 4 and 8.
    if (spriteSize.width > 0.0f && spriteSize.height > 0.0f)
        sprite->setScale(layerSize.width / spriteSize.width, layerSize.height / spriteSize.height);
    sprite->setPosition(layerSize.width * 0.5f, layerSize.height * 0.5f);
    sprite->setVisible(false);
    addChild(sprite);
    patternSprite = sprite;

    softEdge = soft;
    engine::GLProgram* made = engine::GLProgram::createWithSources(
        SHADER_PATTERN_TRANSITION_V,
        softEdge ? SHADER_PATTERN_TRANSITION_ALPHA_F : SHADER_PATTERN_TRANSITION_F);
    if (!made) return false;
    engine::assignRetained(program, made);
    engine::assignRetained(programState, engine::GLProgramState::create(program));
    if (!programState) return false;
    patternSprite->setGLProgramState(programState);

    if (softEdge) programState->setUniformFloat(UNIFORM_STLENGTH, 0.5f);
    return true;
}

void PatternTransitionLayer::beginTransition(TransitionType type, float runDuration) {
    if (running) return;
    transitionType = type;
    duration = runDuration;
    elapsed = 0.0f;
    running = true;
    patternSprite->setVisible(true);
    // Set before the first update, so the sprite does not show the previous run's end value.
    programState->setUniformFloat(UNIFORM_PERCENT, type == TransitionType::Cover ? 1.0f : 0.0f);
    scheduleUpdate();
}

void PatternTransitionLayer::setStlength(float length) { _setStlength(length); }

void PatternTransitionLayer::_setStlength(float length) {
    // The negated range test also refuses NaN.
    if (!softEdge || running || !(length >= 0.0f && length <= 1.0f)) return;
    programState->setUniformFloat(UNIFORM_STLENGTH, length);
}

void PatternTransitionLayer::update(float dt) {
    if (!running) return;
    elapsed += dt;
    const bool cover = transitionType == TransitionType::Cover;
    // Reaching the duration exactly is not yet the end: with duration 1 and steps of 0.5, the
    // second step gives p = 1 here and the third finishes the run.
    if (duration > 0.0f && !(elapsed > duration)) {
        float p = elapsed / duration;
        programState->setUniformFloat(UNIFORM_PERCENT, cover ? std::fabs(1.0f - p) : p);
        return;
    }
    programState->setUniformFloat(UNIFORM_PERCENT, cover ? 0.0f : 1.0f);
    unscheduleUpdate();
    // Cleared before the callback, because beginTransition ignores calls while it is set.
    // Unscheduling comes earlier too, or it would cancel the update of a run begun there.
    running = false;
    if (finishedCallback) {
        // A copy: the callback may replace itself or begin the next run.
        FinishedCallback callback = finishedCallback;
        callback(this);
    }
}
