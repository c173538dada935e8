/*
 * Builds the sprites and number labels once in init and reuses them for the whole play. setScore
 * and setGauge only store targets; update then moves the shown values toward them frame by frame.
 * showJudge takes another path: it picks a column, clears it and starts short engine actions at
 * once. The scene hooks may be installed after init, because each use tests them first.
 */
#include "play/scene/MusicPlayForegroundLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/CourseUtils.h"
#include "data/GlobalVariables.h"
#include "data/MusicUtils.h"
#include "data/records/MusicData.h"
#include "data/tables/PrivateKVS.h"
#include "library/CustomLabel.h"
#include "library/FontType.h"
#include "library/LayoutUtil.h"
#include "library/Tween.h"
#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/ActionInstant.h"
#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/ClippingRectangleNode.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/text/LabelAtlas.h"

namespace murex {

namespace {
// Font kinds of the difficulty and title labels, by difficulty index (chaos songs add 5).
constexpr FontType DIFFICULTY_FONT[7] = {
    FontType::SmallBlue,   FontType::SmallOrange, FontType::SmallRed,  FontType::SmallPurple,
    FontType::SmallPurple, FontType::SmallChaos,  FontType::SmallChaos};
}  // namespace

bool MusicPlayForegroundLayer::init() {
    if (!engine::Node::init()) return false;
    using vexelLib::LayoutUtil;
    // Read once here: the gauge pictures, its starting value and the choice of hooks all follow
    // this flag, so a setting changed later does not reach this layer. A course counts as hard
    // whatever the setting says.
    isHard = PrivateKVS::getInstance()->getHard() || CourseUtils::isCourseMode();
    isFastSlow = PrivateKVS::getInstance()->isFastSlow();

    LayoutUtil::createSprite(this, "music_play_top_frame.png", {480.0f, 540.0f}, {0.5f, 1.0f}, 0);
    scoreLabel = LayoutUtil::createLabelAtlas(this, "Font/music_play_score.png", 32, 48,
                                              {415.0f, 490.0f}, {0.0f, 0.0f}, 5);
    scoreLabel->setScale(0.9f);
    scoreLabel->setString("0000000");

    for (size_t i = 0; i < 3; ++i) {
        const float x = COLUMN_X[i];
        comboLabels[i] = LayoutUtil::createLabelAtlas(this, "Font/music_play_combo.png", 48, 58,
                                                      {x, 165.0f}, {0.5f, 0.5f}, 6);
        comboLabels[i]->setVisible(false);
        perfectSprites[i] =
            LayoutUtil::createSprite(this, "music_play_blue_perfect.png", {x, 220.0f});
        greatSprites[i] = LayoutUtil::createSprite(this, "music_play_blue_great.png", {x, 220.0f});
        goodSprites[i] = LayoutUtil::createSprite(this, "music_play_blue_good.png", {x, 220.0f});
        badSprites[i] = LayoutUtil::createSprite(this, "music_play_blue_bad.png", {x, 220.0f});
        fastSprites[i] = LayoutUtil::createSprite(this, "music_play_fast.png", {x, 265.0f});
        slowSprites[i] = LayoutUtil::createSprite(this, "music_play_slow.png", {x, 265.0f});
        for (engine::Sprite* s : {perfectSprites[i], greatSprites[i], goodSprites[i], badSprites[i],
                                  fastSprites[i], slowSprites[i]}) {
            s->setVisible(false);
        }
    }

    engine::Node* gauge = LayoutUtil::createNode(this, {30.0f, 270.0f}, 0, false);
    LayoutUtil::createSprite(
        gauge, isHard ? "music_play_hard_gauge_frame.png" : "music_play_gauge_frame.png", 0);
    gaugeClip = engine::ClippingRectangleNode::create();
    gauge->addChild(gaugeClip, 1);
    gaugeFill = LayoutUtil::createSprite(
        gaugeClip, isHard ? "music_play_hard_gauge.png" : "music_play_gauge.png", 0);
    gaugeFullHeight = gaugeFill->getContentSize().height;
    // A hard gauge starts full and a normal one empty. Shown and target start equal, so the call
    // below only sets the clip. The hooks are still empty at this point, so no tint is sent from
    // here.
    shownGauge = targetGauge = isHard ? 1.0f : 0.0f;
    _updateGauge();

    readySprite = LayoutUtil::createSprite(this, "music_play_pause_ready.png", {480.0f, 270.0f});
    goSprite = LayoutUtil::createSprite(this, "music_play_pause_go.png", {480.0f, 270.0f});
    readySprite->setVisible(false);
    goSprite->setVisible(false);

    scheduleUpdate();
    return true;
}

void MusicPlayForegroundLayer::setData(const MusicData& music) {
    // Level index 1 of a chaos song gives 6, the last font entry; index 2 would give 7, outside
    // the table, and falls back to 0.
    int index = GlobalVariables::getInstance()->getSelectedLevelIndex() + (music.chaos ? 5 : 0);
    if (index < 0 || index > 6) index = 0;
    const FontType font = DIFFICULTY_FONT[index];
    if (difficultyLabel == nullptr) {
        difficultyLabel = vexelLib::LayoutUtil::createBMFont(
            this, font, MusicUtils::getDifficultyString(index), {15.0f, 520.0f}, {0.0f, 0.5f}, 1);
        titleLabel = vexelLib::LayoutUtil::createBMFont(this, font, music.name, {820.0f, 520.0f},
                                                        {0.5f, 0.5f}, 1);
    } else {
        difficultyLabel->setString(MusicUtils::getDifficultyString(index));
        titleLabel->setString(music.name);
    }
    // The scale is reset first, or a short title set after a long one would stay shrunk. A title
    // 500 wide is scaled to 0.5, one of 250 or less keeps 1.
    titleLabel->setScale(1.0f);
    const float width = titleLabel->getContentSize().width;
    if (width > TITLE_MAX_WIDTH) titleLabel->setScale(TITLE_MAX_WIDTH / width);
}

// The new value is compared with the previous target, not with the eased bar, so a hook runs once
// per crossing: 0.68 to 0.72 shows the layer, 0.72 to 0.75 does nothing, and exactly 0.7 counts as
// above the line. The target must therefore be overwritten last.
void MusicPlayForegroundLayer::setGauge(float gauge) {
    if (!isHard) {
        if (gauge >= CLEAR_LINE && targetGauge < CLEAR_LINE) {
            if (sceneHooks.showColorLayer) sceneHooks.showColorLayer();
        } else if (gauge < CLEAR_LINE && targetGauge >= CLEAR_LINE) {
            if (sceneHooks.hideColorLayer) sceneHooks.hideColorLayer();
        }
    }
    targetGauge = gauge;
}

// Jumps without easing and without the crossing hooks; with no distance left, _updateGauge only
// redraws the clip and, for a hard gauge, sends the tint.
void MusicPlayForegroundLayer::setGaugeForce(float gauge) {
    targetGauge = gauge;
    shownGauge = gauge;
    _updateGauge();
}

void MusicPlayForegroundLayer::update(float) {
    if (shownScore != targetScore) {
        // Half of the remaining distance is covered per frame, whatever the frame time. From 0 to
        // 1000 the label shows 500, 750, 875, 937, 968, 984, 992 and then 1000, as 996 is less
        // than 5 away. Without that snap the truncation would hold the score at 999 for good.
        const float x =
            static_cast<float>(shownScore) + static_cast<float>(targetScore - shownScore) * 0.5f;
        const int truncated = static_cast<int>(x);
        shownScore = std::abs(targetScore - truncated) < 5 ? targetScore : truncated;
        char text[16];
        std::snprintf(text, sizeof text, "%07d", shownScore);
        scoreLabel->setString(text);
    }
    if (shownGauge != targetGauge) _updateGauge();
}

void MusicPlayForegroundLayer::_updateGauge() {
    // A tenth of the distance per call: from 0 toward 1 the bar shows 0.1, 0.19, 0.271. The snap
    // below makes the two values exactly equal in the end, which is what stops update from calling
    // this again.
    shownGauge += (targetGauge - shownGauge) * 0.1f;
    if (std::fabs(targetGauge - shownGauge) < 0.001f) shownGauge = targetGauge;
    const engine::Size size = gaugeFill->getContentSize();
    // The fill is centred on the gauge node; it grows from its bottom edge.
    gaugeClip->setClippingRegion(engine::Rect(-size.width * 0.5f, -size.height * 0.5f, size.width,
                                              size.height * shownGauge));
    // The eased value is sent, not the target, so the background changes in step with the bar.
    if (isHard && sceneHooks.setHardColorLayer) sceneHooks.setHardColorLayer(shownGauge);
}

int MusicPlayForegroundLayer::columnOf(float lanePosition) {
    // Compared before the cast: a lane position far outside the lanes (or not a number)
    // must not be converted to int.
    const float q = lanePosition / 0.33f;
    // Written as a negation so that not-a-number lands in column 0; with q < 1.0f it would fail
    // both tests and end in column 1. For ordinary values, 0.5 gives q of about 1.5 and column 1,
    // and 0.7 gives about 2.1 and column 2.
    if (!(q >= 1.0f)) return 0;
    if (q >= 2.0f) return 2;
    return 1;
}

engine::Sprite* MusicPlayForegroundLayer::getJudgeSprite(JudgeType judge, int column) const {
    // The column is not checked here and must be 0 to 2, the range columnOf returns.
    const size_t c = static_cast<size_t>(column);
    switch (judge) {
        case JudgeType::Perfect:
            return perfectSprites[c];
        case JudgeType::Great:
            return greatSprites[c];
        case JudgeType::Good:
            return goodSprites[c];
        case JudgeType::Miss:
        case JudgeType::Bad:
        case JudgeType::BadChained:
            return badSprites[c];
        default:
            return nullptr;
    }
}

void MusicPlayForegroundLayer::_pop(engine::Node* node, float fromScale, float toScale) {
    // Engine actions directly: every judgement pops two or three of these.
    node->stopAllActions();
    node->setVisible(true);
    node->setOpacity(255);
    node->setScale(fromScale);
    engine::Director::getInstance()->getActionManager()->addAction(
        engine::Sequence::create(
            {engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, toScale)),
             engine::FadeTo::create(0.1f, 0), engine::Hide::create()}),
        node, false);
}

void MusicPlayForegroundLayer::showJudge(float lanePosition, JudgeType judge, FastSlowType fastSlow,
                                         int combo) const {
    if (judge == JudgeType::None) return;
    const int column = columnOf(lanePosition);
    const size_t c = static_cast<size_t>(column);
    // The whole column is cleared before anything new appears, so a Great never overlaps the
    // Perfect before it, and a combo of 0 leaves the old number hidden. The other two columns keep
    // running.
    for (engine::Node* n :
         {static_cast<engine::Node*>(perfectSprites[c]),
          static_cast<engine::Node*>(greatSprites[c]), static_cast<engine::Node*>(goodSprites[c]),
          static_cast<engine::Node*>(badSprites[c]), static_cast<engine::Node*>(comboLabels[c])}) {
        n->stopAllActions();
        n->setVisible(false);
    }
    if (isFastSlow) {
        fastSprites[c]->stopAllActions();
        slowSprites[c]->stopAllActions();
        fastSprites[c]->setVisible(false);
        slowSprites[c]->setVisible(false);
        if (fastSlow == FastSlowType::Fast) _pop(fastSprites[c], 0.63f, 0.9f);
        if (fastSlow == FastSlowType::Slow) _pop(slowSprites[c], 0.63f, 0.9f);
    }
    if (combo > 0) {
        comboLabels[c]->setString(std::to_string(combo));
        _pop(comboLabels[c], 0.7f, 1.0f);
    }
    engine::Sprite* sprite = getJudgeSprite(judge, column);
    if (sprite) _pop(sprite, 0.7f, 1.0f);
}

void MusicPlayForegroundLayer::stopReadyGo() const {
    for (engine::Sprite* sprite : {readySprite, goSprite}) {
        sprite->stopAllActions();
        sprite->setVisible(false);
    }
}

void MusicPlayForegroundLayer::showReadyGo(std::function<void()> onFinished) const {
    // Go's 2.75 s are a 1.5 s wait, 0.25 s of growing and 1 s of fading. Ready ends at 1.75 s, so
    // it is still fading when Go appears. The callback hangs on Go's fade alone.
    const auto appear = [](engine::Sprite* sprite, float delay, std::function<void()> onEnd) {
        // A step of its own for the wait, so that the sprite is made visible only after it.
        auto wait = vexelLib::Tween::single(delay);
        wait->delay(delay);
        auto show = vexelLib::Tween::single(0.25f);
        show->_visible(true)->_alpha(1.0f)->_scale(0.0f)->scale(1.0f)->easeBackOut();
        auto fade = vexelLib::Tween::single(1.0f);
        fade->alpha(0.0f);
        if (onEnd) fade->onComplete(std::move(onEnd));
        auto all = vexelLib::Tween::serial({wait.get(), show.get(), fade.get()});
        all->hideAtLast();
        all->play(sprite, 0.0f);
    };
    appear(readySprite, 0.5f, nullptr);
    appear(goSprite, 1.5f, std::move(onFinished));
}

}  // namespace murex
