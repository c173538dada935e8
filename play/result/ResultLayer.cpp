/*
 * Builds and runs the screen shown after a song or a course: all its nodes are made hidden, and a
 * layout pass then turns on those that one kind of result needs. The three public setters follow
 * one path: lay out, fill in the figures, then schedule a sequence that waits for a tap, in some
 * cases plays a gauge or cut-in first, and hands the coin total to the caller's callback. The busy
 * flag is the shared gate: an open share request or a running cut-in sets it, and taps, sharing
 * and retry check it. Sharing is asynchronous, so its answers are matched by request number and
 * reach the layer through a weak handle. The coin total can grow after a successful share, which
 * is why the sequences read it when they pay and not when they are set up.
 */
#include "play/result/ResultLayer.h"

#include <new>

#include "data/CourseUtils.h"
#include "data/GlobalVariables.h"
#include "data/MusicUtils.h"
#include "data/SpecialUtils.h"
#include "data/UnknownUtils.h"
#include "data/UserData.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/PrivateKVS.h"
#include "library/Analytics.h"
#include "library/AudioManager.h"
#include "library/Button.h"
#include "library/CreateFunc.h"
#include "library/CustomLabel.h"
#include "library/ImageUtility.h"
#include "library/LayoutUtil.h"
#include "library/SocialUtility.h"
#include "library/SystemUtility.h"
#include "library/TouchUtil.h"
#include "library/Tween.h"
#include "library/Utility.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/ClippingRectangleNode.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/text/LabelAtlas.h"
#include "platform/engine/transitions/TransitionFade.h"
#include "play/result/SpecialGauge.h"
#include "play/scene/MusicPlayScene.h"

namespace murex {

namespace {

using engine::Vec2;
using vexelLib::LayoutUtil;

const Vec2 CENTER_ANCHOR(0.5f, 0.5f);
const Vec2 RIGHT_ANCHOR(1.0f, 0.5f);
const Vec2 LEFT_ANCHOR(0.0f, 0.5f);

// Shared by init and _playCutin: the tween has to end at the same horizontal stretch that init
// gives the band.
constexpr float CUTIN_BAND_SCALE_X = 480.0f;
// The layer is 540 high, so the resting place at y 516 lies inside it and the hidden place at y
// 565 lies above its top edge.
const Vec2 SPECIAL_GAUGE_OUT(810, 565);
const Vec2 SPECIAL_GAUGE_IN(810, 516);
// One round of a sparkle takes two half-second steps, so a million rounds last more than eleven
// days, in practice as long as the screen is up.
constexpr int KIRAKIRA_REPEAT = 1000000;

std::string text(int value) { return vexelLib::Utility::toString<int>(value); }

bool isEnglish() { return UserData::getInstance()->isEnglish(); }

bool isTwitterInstalled() { return vexelLib::SocialUtility::isInstalledTwitter(); }

const char* clearFrame(NoteClearType type) {
    switch (type) {
        case NoteClearType::Failed:
            return "music_play_result_failed.png";
        case NoteClearType::Clear:
            return "music_play_result_clear.png";
        case NoteClearType::HardClear:
            return "music_play_result_hard_clear.png";
        case NoteClearType::FullCombo:
            return "music_play_result_full_combo.png";
        case NoteClearType::AllPerfect:
            return "music_play_result_all_perfect.png";
        default:
            return "";
    }
}

const char* rankFrame(RankType rank) {
    switch (rank) {
        case RankType::D:
            return "music_play_result_rank_d.png";
        case RankType::C:
            return "music_play_result_rank_c.png";
        case RankType::B:
            return "music_play_result_rank_b.png";
        case RankType::A:
            return "music_play_result_rank_a.png";
        case RankType::S:
            return "music_play_result_rank_s.png";
        case RankType::SPlus:
            return "music_play_result_rank_s_plus.png";
        default:
            return "";
    }
}

// Part of the shared message in both languages. Failed and any value without a case of its own
// read as "Failed".
const char* clearText(NoteClearType type) {
    switch (type) {
        case NoteClearType::Clear:
            return "Clear!!";
        case NoteClearType::HardClear:
            return "Hard Clear!!";
        case NoteClearType::FullCombo:
            return "Full Combo!!!";
        case NoteClearType::AllPerfect:
            return "All Perfect!!!";
        default:
            return "Failed";
    }
}

// The name label's font by difficulty index.
FontType nameFont(int levelIndex) {
    // _getLevelIndex adds 5 for a chaos song, so its index 0 arrives here as 5 and its index 1 as
    // 6. Index 0 and anything unlisted get the blue font.
    switch (levelIndex) {
        case 1:
            return FontType::SmallOrange;
        case 2:
            return FontType::SmallRed;
        case 3:
        case 4:
            return FontType::SmallPurple;
        case 5:
        case 6:
            return FontType::SmallChaos;
        default:
            return FontType::SmallBlue;
    }
}

// Runs a copy: the listener or action holding the callback may go with the layer inside it.
void pay(ResultLayer::Callback callback, int coins) {
    // An empty callback is allowed and simply ends the sequence without a report.
    if (callback) callback(coins);
}

}  // namespace

ResultLayer* ResultLayer::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) ResultLayer(),
                                        [](ResultLayer* layer) { return layer->init(); });
}

// The shared pointer owns a small heap copy of the layer's address, not the layer itself. Share
// callbacks hold it weakly, so they never prolong the layer's life and can tell whether it still
// exists.
ResultLayer::ResultLayer() : _self(std::make_shared<ResultLayer*>(this)) {}

ResultLayer::~ResultLayer() {
    // Answers still on their way find the layer gone.
    _self.reset();
    _kirakiraList.clear();
}

bool ResultLayer::init() {
    if (!engine::Node::init()) return false;
    _isShared = false;
    _isBusy = false;
    _totalPoint = 0;
    // Read once, because the fast and slow labels are created only if it is on. Later code has to
    // test this field and not the setting, or it could use labels that were never made.
    _isFastSlow = PrivateKVS::getInstance()->isFastSlow();

    auto sprite = [this](const char* frame, const Vec2& position, int z, const char* name) {
        engine::Sprite* s = LayoutUtil::createSprite(this, frame, position, z);
        s->setName(name);
        return s;
    };
    auto number = [this](const Vec2& position, float scale, const char* name) {
        engine::LabelAtlas* label =
            LayoutUtil::createLabelAtlas(this, NUMBER_FONT, 44, 49, position, CENTER_ANCHOR, 1);
        label->setScale(scale);
        label->setName(name);
        return label;
    };
    auto font = [this](FontType type, const std::string& initial, const Vec2& position,
                       const Vec2& anchor, const char* name) {
        vexelLib::CustomLabel* label =
            LayoutUtil::createBMFont(this, type, initial, position, anchor, 1);
        label->setName(name);
        return label;
    };

    _background = sprite(_isFastSlow ? "music_play_result_background_fast_slow.png"
                                     : "music_play_result_background.png",
                         Vec2(480, 270), 0, "background");
    _clearSprite = sprite("music_play_result_clear.png", Vec2(480, 395), 1, "clear");
    _scoreLabel = number(Vec2(180, 300), 0.85f, "score");
    _maxComboLabel = number(Vec2(480, 300), 0.85f, "maxCombo");
    _rankSprite = sprite("music_play_result_rank_d.png", Vec2(790, 300), 1, "rank");
    _perfectLabel = number(Vec2(380, 205), 0.55f, "perfect");
    _greatLabel = number(Vec2(380, 170), 0.55f, "great");
    _goodLabel = number(Vec2(750, 205), 0.55f, "good");
    _badLabel = number(Vec2(750, 170), 0.55f, "bad");
    if (_isFastSlow) {
        _fastLabel = number(Vec2(800, 205), 0.55f, "fast");
        _slowLabel = number(Vec2(800, 170), 0.55f, "slow");
    }
    _newScoreSprite = sprite("music_play_result_new_record.png", Vec2(180, 270), 2, "newScore");
    _newMaxComboSprite =
        sprite("music_play_result_new_record.png", Vec2(480, 270), 2, "newMaxCombo");
    _newRankSprite = sprite("music_play_result_new_record.png", Vec2(790, 270), 2, "newRank");
    // The coin and bonus nodes start at the origin because their place depends on the kind of
    // result and on the retry button; the layouts and _showBonus position them.
    _coinIcon = sprite("music_play_result_coin.png", Vec2(), 1, "coinIcon");
    _coinTotalLabel = font(FontType::GoldNumber, "", Vec2(), CENTER_ANCHOR, "coinTotal");
    _bonusFrame = sprite("music_play_result_bonus_frame.png", Vec2(), 1, "bonusFrame");
    // Bonus names are anchored at their right edge and the amounts below at their left edge, so
    // both can be placed from one x and meet there whatever their widths.
    auto bonusSprite = [this](const char* frame, const char* name) {
        engine::Sprite* s = LayoutUtil::createSprite(this, frame, Vec2(), RIGHT_ANCHOR, 1);
        s->setName(name);
        return s;
    };
    _playBonusSprite = bonusSprite("music_play_result_bonus_play.png", "bonusPlay");
    _firstClearBonusSprite =
        bonusSprite("music_play_result_bonus_first_clear.png", "bonusFirstClear");
    _hardClearBonusSprite = bonusSprite("music_play_result_bonus_hard.png", "bonusHardClear");
    _noBadBonusSprite = bonusSprite("music_play_result_bonus_nobad.png", "bonusNoBad");
    auto bonusLabel = [&font](const char* name) {
        vexelLib::CustomLabel* label = font(FontType::SmallOrange, "", Vec2(), LEFT_ANCHOR, name);
        label->setScale(0.8f);
        return label;
    };
    _playBonusLabel = bonusLabel("bonusPlayAmount");
    _firstClearBonusLabel = bonusLabel("bonusFirstClearAmount");
    _hardClearBonusLabel = bonusLabel("bonusHardClearAmount");
    _noBadBonusLabel = bonusLabel("bonusNoBadAmount");

    // A course has no retry, so no button is made. _isRetryPossible tests the pointer for that
    // reason, and code that touches the button should ask it first.
    if (!CourseUtils::isCourseMode()) {
        _retryButton = vexelLib::Button::create("music_play_result_retry.png", "", true);
        if (!_retryButton) return false;
        _retryButton->setExtraTouchAreaSize(20);
        _retryButton->setScale(0.7f);
        _retryButton->setPosition(755, 87);
        _retryButton->setName("retry");
        _retryButton->setOnTouchEnd([this] { _retry(); });
        addChild(_retryButton, 0);
    }
    _shareButton = vexelLib::Button::create("mucis_play_result_share.png", "", true);
    if (!_shareButton) return false;
    _shareButton->setExtraTouchAreaSize(40);
    _shareButton->setPosition(690, 395);
    _shareButton->setName("share");
    addChild(_shareButton, 0);
    // The picture is picked here, when the layer is made, and matches the larger first-share
    // reward that _applyShareAnswer grants while the same setting holds.
    _sharePrompt =
        sprite(PrivateKVS::getInstance()->isFirstTwitter() ? "music_play_result_share_text2.png"
                                                           : "music_play_result_share_text.png",
               Vec2(820, 395), 3, "sharePrompt");

    static const char* const ACHIEVEMENT_NAMES[COURSE_SONG_LABELS] = {
        "courseAchievement1", "courseAchievement2", "courseAchievement3", "courseAchievement4"};
    // One row for each song of a course, 27 units apart: y is 310, 283, 256 and 229.
    for (int i = 0; i < COURSE_SONG_LABELS; ++i) {
        _courseAchievementLabels[i] =
            font(FontType::CourseNumber, "0%", Vec2(505, 310.0f - 27.0f * static_cast<float>(i)),
                 RIGHT_ANCHOR, ACHIEVEMENT_NAMES[i]);
        _courseAchievementLabels[i]->setScale(0.55f);
    }
    _courseTotalLabel =
        font(FontType::CourseNumber, "0%", Vec2(785, 275), CENTER_ANCHOR, "courseTotal");
    _courseBackground =
        sprite("music_play_result_course_background.png", Vec2(480, 270), 0, "courseBackground");

    // The bar is clipped by a rectangle instead of being scaled, so its art keeps its proportions
    // at any fill. The frame sits outside the clip node and stays whole.
    _courseGauge = LayoutUtil::createNode(this, Vec2(480, 85), 1, false);
    _courseGauge->setName("courseGauge");
    LayoutUtil::createSprite(_courseGauge, "music_play_hard_gauge_frame.png", Vec2(0, 0), 0)
        ->setRotation(90);
    _courseGaugeClip = engine::ClippingRectangleNode::create();
    _courseGauge->addChild(_courseGaugeClip, 1);
    engine::Sprite* gauge =
        LayoutUtil::createSprite(_courseGaugeClip, "music_play_hard_gauge.png", Vec2(0, 0), 0);
    gauge->setRotation(90);
    // The rotated sprite's whole extent.
    const engine::Size gaugeSize = gauge->getContentSize();
    // Width and height change places because the sprite is turned by 90 degrees. Art of 30 x 400
    // gives the region (-200, -15, 400, 30), centred on the node like the sprite.
    _gaugeClipRect = engine::Rect(-gaugeSize.height / 2, -gaugeSize.width / 2, gaugeSize.height,
                                  gaugeSize.width);
    _courseGaugeClip->setClippingRegion(_gaugeClipRect);

    _specialGauge = SpecialGauge::create();
    if (!_specialGauge) return false;
    _specialGauge->setName("specialGauge");
    addChild(_specialGauge, 4);

    _cutinBand = sprite("music_play_result_cutin_bg.png", Vec2(480, 270), 5, "cutinBand");
    // The band is stretched 480 times sideways; nearest-texel sampling keeps neighbouring texels
    // from blending into it at that scale.
    if (engine::Texture2D* texture = _cutinBand->getTexture()) texture->setAliasTexParameters();
    _cutinBand->setScaleX(CUTIN_BAND_SCALE_X);
    _specialCutin =
        sprite("music_play_result_cutin_special.png", Vec2(480, 270), 5, "cutinSpecial");
    _unknownCutin =
        sprite("music_play_result_cutin_unknown.png", Vec2(480, 270), 5, "cutinUnknown");

    // Layouts rely on this blank start: the retry button, for one, is turned on when a retry is
    // possible but never turned off otherwise. It reaches direct children only, so the parts
    // inside the course gauge keep their own visibility and appear with their parent.
    for (engine::Node* child : getChildren()) child->setVisible(false);
    setContentSize(engine::Size(960, 540));
    // The gauge later animates from this value to the current one, so the layer must be created
    // before the points of the play are added. Created afterwards, it would see no gain, and
    // _startMusicSequence would skip the gauge unless the special is open.
    _startSpecialPoint = SpecialUtils::getCurrentPoint();
    return true;
}

// ---- Layouts ----

bool ResultLayer::_isRetryEnable() const {
    // When an unknown song has been opened or the special is open, the result has to lead through
    // its cut-in to the callback, and a retry would bypass that.
    return UnknownUtils::getOpenedUnknownMusicId() == 0 && !SpecialUtils::isOpen();
}

bool ResultLayer::_isRetryPossible() const { return _retryButton && _isRetryEnable(); }

// Has to run before the figures are filled in, since it hides the record marks and bonus rows that
// _setNewRecords and _showBonus then turn on one by one.
void ResultLayer::_layoutMusicResult() {
    // _setNameLabel creates a fresh label for each result, so the previous one has to leave the
    // tree here.
    if (_nameLabel) {
        _nameLabel->removeFromParent();
        _nameLabel = nullptr;
    }
    const bool retry = _isRetryPossible();
    _background->setVisible(true);
    _clearSprite->setVisible(true);
    _scoreLabel->setVisible(true);
    _maxComboLabel->setVisible(true);
    _rankSprite->setVisible(true);
    for (engine::Node* label : {_perfectLabel, _greatLabel, _goodLabel, _badLabel})
        label->setVisible(true);
    // The four counts move left, from x 380 to 290 and from 750 to 545, to make room for the fast
    // and slow counts at x 800.
    if (_isFastSlow) {
        _perfectLabel->setPosition(290, 205);
        _greatLabel->setPosition(290, 170);
        _goodLabel->setPosition(545, 205);
        _badLabel->setPosition(545, 170);
        _fastLabel->setVisible(true);
        _slowLabel->setVisible(true);
    }
    for (engine::Node* sprite : {_newScoreSprite, _newMaxComboSprite, _newRankSprite})
        sprite->setVisible(false);
    _coinIcon->setVisible(true);
    _coinTotalLabel->setVisible(true);
    // With a retry button on the right, the coin and bonus row stands 95 units further left.
    // setMusicResult shifts its sparkles and bonus rows by the same 95, so these numbers have to
    // change together.
    _coinIcon->setPosition(retry ? Vec2(162, 87) : Vec2(257, 87));
    _coinTotalLabel->setPosition(retry ? Vec2(275, 98) : Vec2(370, 98));
    _bonusFrame->setVisible(true);
    _bonusFrame->setPosition(retry ? Vec2(499, 87) : Vec2(594, 87));
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             _playBonusSprite, _firstClearBonusSprite, _hardClearBonusSprite, _noBadBonusSprite,
             _playBonusLabel, _firstClearBonusLabel, _hardClearBonusLabel, _noBadBonusLabel})
        node->setVisible(false);
    if (retry) {
        _retryButton->setVisible(true);
        _retryButton->setPosition(755, 87);
    }
    _shareButton->setVisible(!isEnglish() && isTwitterInstalled());
    _sharePrompt->setVisible(false);
    _courseGauge->setVisible(false);
    for (vexelLib::CustomLabel* label : _courseAchievementLabels) label->setVisible(false);
    _courseTotalLabel->setVisible(false);
    _courseBackground->setVisible(false);
}

// Starts from the single-song layout and takes away what a song inside a course does not show, so
// the hiding must come after that call. Coins and sharing wait for the result of the whole course.
void ResultLayer::_layoutCourseMusicResult() {
    _layoutMusicResult();
    _coinIcon->setVisible(false);
    _coinTotalLabel->setVisible(false);
    _bonusFrame->setVisible(false);
    _shareButton->setVisible(false);
    _courseGauge->setVisible(true);
}

// Can follow a song result on the same layer, so it undoes what that one left behind: name,
// sparkles, busy flag, label positions and visibility.
void ResultLayer::_layoutCourseResult() {
    if (_nameLabel) {
        _nameLabel->removeFromParent();
        _nameLabel = nullptr;
    }
    _isBusy = false;
    for (engine::Sprite* sparkle : _kirakiraList) sparkle->removeFromParent();
    // The sprites have just left the tree and may be gone, so the list must not keep pointing at
    // them.
    _kirakiraList.clear();

    _background->setVisible(false);
    _clearSprite->setVisible(true);
    _scoreLabel->setVisible(false);
    _maxComboLabel->setVisible(false);
    _rankSprite->setVisible(false);
    _perfectLabel->setPosition(380, 165);
    _greatLabel->setPosition(380, 130);
    _goodLabel->setPosition(750, 165);
    _badLabel->setPosition(750, 130);
    for (engine::Node* label : {_perfectLabel, _greatLabel, _goodLabel, _badLabel})
        label->setVisible(true);
    // Both labels exist only if the fast/slow option was on when the layer was made.
    if (_fastLabel) _fastLabel->setVisible(false);
    if (_slowLabel) _slowLabel->setVisible(false);
    for (engine::Node* sprite : {_newScoreSprite, _newMaxComboSprite, _newRankSprite})
        sprite->setVisible(false);
    // The "new record" mark of the score is reused for a new best of the course, so it moves next
    // to the course total at (785, 275).
    _newScoreSprite->setPosition(785, 235);
    _coinIcon->setVisible(true);
    _coinTotalLabel->setVisible(true);
    _coinIcon->setScale(0.8f);
    _coinTotalLabel->setScale(0.8f);
    _coinIcon->setPosition(425, 68);
    _coinTotalLabel->setPosition(525, 77);
    _bonusFrame->setVisible(false);
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             _playBonusSprite, _firstClearBonusSprite, _hardClearBonusSprite, _noBadBonusSprite,
             _playBonusLabel, _firstClearBonusLabel, _hardClearBonusLabel, _noBadBonusLabel})
        node->setVisible(false);
    _shareButton->setVisible(!isEnglish() && isTwitterInstalled());
    _sharePrompt->setVisible(false);
    _courseGauge->setVisible(false);
    for (vexelLib::CustomLabel* label : _courseAchievementLabels) label->setVisible(true);
    _courseTotalLabel->setVisible(true);
    _courseBackground->setVisible(true);
}

void ResultLayer::_setClearSprite(NoteClearType type) {
    _clearSprite->setSpriteFrame(clearFrame(type));
}

MusicData ResultLayer::_getMusicData() const {
    if (CourseUtils::isCourseMode()) return CourseUtils::getCurrentMusic();
    return MasterMusic::getInstance()->get(GlobalVariables::getInstance()->getSelectedMusicId());
}

// In a course the last decimal digit of the note id is the level: id 123 gives 3. A chaos song
// adds 5 in either mode, making that 8.
int ResultLayer::_getLevelIndex() const {
    int index = CourseUtils::isCourseMode()
                    ? CourseUtils::getCurrentNote().id % 10
                    : GlobalVariables::getInstance()->getSelectedLevelIndex();
    if (_getMusicData().chaos) index += 5;
    return index;
}

// Overwrites _nameLabel without removing an older label, so one of the layouts has to run first;
// otherwise the old text would stay on screen under the new one.
void ResultLayer::_setNameLabel(bool isCourse) {
    std::string first;
    std::string second;
    FontType type = FontType::SmallOrange;
    if (isCourse) {
        const CourseData course = CourseUtils::getCurrentCourse();
        first = course.sub_name;
        second = course.name;
    } else {
        const int levelIndex = _getLevelIndex();
        first = _getMusicData().name;
        second = MusicUtils::getDifficultyString(levelIndex);
        type = nameFont(levelIndex);
    }
    _nameLabel = LayoutUtil::createBMFont(this, type, first + "  " + second, Vec2(480, 443),
                                          CENTER_ANCHOR, 1);
    _nameLabel->setName(NAME_LABEL);
}

void ResultLayer::_setDetailLabel(int perfect, int great, int good, int bad, int fast, int slow) {
    _perfectLabel->setString(text(perfect));
    _greatLabel->setString(text(great));
    _goodLabel->setString(text(good));
    _badLabel->setString(text(bad));
    if (_isFastSlow) {
        _fastLabel->setString(text(fast));
        _slowLabel->setString(text(slow));
    }
}

void ResultLayer::_setDetailLabel(RankType rank, int score, int maxCombo, int perfect, int great,
                                  int good, int bad, int fast, int slow) {
    _setDetailLabel(perfect, great, good, bad, fast, slow);
    _scoreLabel->setString(text(score));
    _maxComboLabel->setString(text(maxCombo));
    _rankSprite->setSpriteFrame(rankFrame(rank));
}

// The array must hold COURSE_SONG_LABELS entries, as all of them are read. The total comes from
// CourseUtils and not from the array.
void ResultLayer::_setDetailLabel(const int* achievements, int perfect, int great, int good,
                                  int bad, int fast, int slow) {
    _setDetailLabel(perfect, great, good, bad, fast, slow);
    for (int i = 0; i < COURSE_SONG_LABELS; ++i)
        _courseAchievementLabels[i]->setString(text(achievements[i]) + "%");
    _courseTotalLabel->setString(text(CourseUtils::getTotalAchievement()) + "%");
}

// Makes one endlessly pulsing star. Callers create them in pairs with opposite growFirst, so that
// one star is at full size while the other has vanished.
void ResultLayer::_createKirakira(const Vec2& position, bool growFirst) {
    engine::Sprite* sparkle =
        LayoutUtil::createSprite(this, "music_play_result_kirakira.png", position, 3);
    sparkle->setName(KIRAKIRA);
    // Remembered so that _layoutCourseResult can remove the stars of the previous result.
    _kirakiraList.push_back(sparkle);
    // The starting size has to equal the end of the second half-step, or the star would jump at
    // the start of the first round.
    sparkle->setScale(growFirst ? 0.0f : 1.0f);
    auto first = vexelLib::Tween::single(0.5f);
    auto second = vexelLib::Tween::single(0.5f);
    if (growFirst) {
        first->scale(1)->easeSineOut();
        second->scale(0)->easeSineIn();
    } else {
        first->scale(0)->easeSineIn();
        second->scale(1)->easeSineOut();
    }
    vexelLib::Tween::serial({first.get(), second.get()})->repeat(KIRAKIRA_REPEAT)->play(sparkle, 0);
}

// The position is the seam between name and amount: for (570, 110) the name ends at x 570 and the
// amount begins at (582, 113).
void ResultLayer::_showBonus(engine::Sprite* sprite, vexelLib::CustomLabel* label,
                             const Vec2& position, int amount) {
    sprite->setVisible(true);
    sprite->setPosition(position);
    label->setVisible(true);
    label->setPosition(position.x + 12, position.y + 3);
    label->setString(text(amount));
}

void ResultLayer::_setNewRecords(const ResultData& r) {
    struct Record {
        bool isNew;
        engine::Sprite* sprite;
        Vec2 grow;
        Vec2 shrink;
    };
    const Record records[] = {
        {r.isNewScore, _newScoreSprite, Vec2(115, 275), Vec2(245, 325)},
        {r.isNewMaxCombo, _newMaxComboSprite, Vec2(450, 275), Vec2(510, 325)},
        {r.isNewRank, _newRankSprite, Vec2(760, 275), Vec2(820, 325)},
    };
    // Each record is independent: its flag shows the mark and adds one star at the lower left and
    // one at the upper right of that figure.
    for (const Record& record : records) {
        record.sprite->setVisible(record.isNew);
        if (!record.isNew) continue;
        _createKirakira(record.grow, true);
        _createKirakira(record.shrink, false);
    }
}

// The key holds one pending sequence. A second result set within the delay replaces the first
// one's sequence, so two tap handlers are not installed for the two results. Until the delay is
// over, the new result does not react to taps.
void ResultLayer::_scheduleSequence(std::function<void()> sequence) {
    unschedule(SEQUENCE_KEY);
    scheduleOnce([sequence = std::move(sequence)](float) { sequence(); }, SEQUENCE_DELAY,
                 SEQUENCE_KEY);
}

// ---- Entry points ----

void ResultLayer::setMusicResult(const ResultData& r, const Callback& callback) {
    _layoutMusicResult();
    _setClearSprite(r.clearType);
    _setNameLabel(false);
    _setDetailLabel(static_cast<RankType>(r.rank), r.score, r.maxCombo, r.perfectCount,
                    r.greatCount, r.goodCount, r.missCount, r.fastCount, r.slowCount);
    _setNewRecords(r);

    _totalPoint = r.point + r.firstClearBonusPoint + r.hardClearBonusPoint + r.fullComboBonusPoint;
    _coinTotalLabel->setString(text(_totalPoint));
    // The coins are recorded as soon as the result is shown, not when the callback runs. Leaving
    // through the retry button skips the callback, and by then the amount has already been noted.
    PrivateKVS::getInstance()->addPendingCoin(_totalPoint);

    float x = 0;
    if (_isRetryPossible()) {
        _createKirakira(Vec2(325, 118), true);
        _createKirakira(Vec2(225, 63), false);
        // The seam of the bonus rows, which keeps them inside the bonus frame placed by
        // _layoutMusicResult for the same retry case.
        x = 570;
    } else {
        _createKirakira(Vec2(420, 118), true);
        _createKirakira(Vec2(320, 63), false);
        x = 665;
    }
    // Rows without an amount leave no gap.
    _showBonus(_playBonusSprite, _playBonusLabel, Vec2(x, 110), r.point);
    // The play bonus is shown even when it is 0; the others need at least 1. With a first-clear
    // and a full-combo bonus but no hard-clear one, the rows stand at y 110, 86 and 62.
    float y = 86;
    if (r.firstClearBonusPoint >= 1) {
        _showBonus(_firstClearBonusSprite, _firstClearBonusLabel, Vec2(x, y),
                   r.firstClearBonusPoint);
        y -= 24;
    }
    if (r.hardClearBonusPoint >= 1) {
        _showBonus(_hardClearBonusSprite, _hardClearBonusLabel, Vec2(x, y), r.hardClearBonusPoint);
        y -= 24;
    }
    if (r.fullComboBonusPoint >= 1)
        _showBonus(_noBadBonusSprite, _noBadBonusLabel, Vec2(x, y), r.fullComboBonusPoint);

    const MusicData music = _getMusicData();
    const std::string difficulty = MusicUtils::getDifficultyString(_getLevelIndex());
    const std::string cleared = clearText(r.clearType);
    const std::string share = isEnglish() ? "【Playing Tessaroll】\n" + music.name + "(" +
                                                difficulty + ") " + cleared + "\n#Tessaroll\n"
                                          : "【Tessarollをプレイ】\n" + music.name + "(" +
                                                difficulty + ")を" + cleared + "\n#Tessaroll\n";
    _setSns(share, r.clearType);
    _scheduleSequence([this, callback] { _startMusicSequence(callback); });
}

void ResultLayer::setCourseMusicResult(const ResultData& r, const Callback& callback) {
    _layoutCourseMusicResult();
    engine::Rect clip = _gaugeClipRect;
    // The left edge stays put and the width shrinks. For a region 400 wide starting at -200, a
    // gauge of 0.25 leaves 100 units, from -200 to -100.
    clip.size.width *= r.gauge;
    _gaugeClipRect = clip;
    _courseGaugeClip->setClippingRegion(_gaugeClipRect);

    NoteClearType type = NoteClearType::FullCombo;
    // The clear type is worked out here from the counts, and r.clearType is not used. The order
    // matters: an empty gauge fails whatever the counts, then a miss lowers the result to Clear.
    // Gauge 0.4 with no miss and 3 greats is a full combo; with perfects alone it is all perfect.
    // With no judged note at all the initial FullCombo stands.
    if (r.gauge <= 0) {
        type = NoteClearType::Failed;
    } else if (r.missCount != 0) {
        type = NoteClearType::Clear;
    } else if (r.greatCount + r.goodCount != 0) {
        type = NoteClearType::FullCombo;
    } else if (r.perfectCount > 0) {
        type = NoteClearType::AllPerfect;
    }
    _setClearSprite(type);
    _setNameLabel(false);
    _setDetailLabel(static_cast<RankType>(r.rank), r.score, r.maxCombo, r.perfectCount,
                    r.greatCount, r.goodCount, r.missCount, r.fastCount, r.slowCount);
    _setNewRecords(r);

    // Drops the tap handler of a result shown earlier on this layer, so a tap during the delay
    // cannot fire the old callback.
    vexelLib::TouchUtil::removeEventListener(this);
    _scheduleSequence([this, callback] { _courseMusicSequence(callback); });
}

void ResultLayer::setCourseResult(bool cleared, int coins, bool isNewBest,
                                  const Callback& callback) {
    _layoutCourseResult();
    const NoteClearType type = cleared ? NoteClearType::Clear : NoteClearType::Failed;
    _setClearSprite(type);
    _setNameLabel(true);

    // Starts at zero, so songs without a result show 0%.
    int achievements[COURSE_SONG_LABELS] = {};
    int perfect = 0, great = 0, good = 0, bad = 0;
    const std::vector<CourseResult> results = CourseUtils::getResults();
    for (size_t i = 0; i < results.size(); ++i) {
        // Results beyond the number of labels still count in the sums below but get no row of
        // their own.
        if (i < static_cast<size_t>(COURSE_SONG_LABELS)) achievements[i] = results[i].achievement;
        perfect += results[i].perfectCount;
        great += results[i].greatCount;
        good += results[i].goodCount;
        bad += results[i].missCount;
    }
    // The course screen hides the fast and slow labels, so zeros will do for them.
    _setDetailLabel(achievements, perfect, great, good, bad, 0, 0);

    _newScoreSprite->setVisible(isNewBest);
    if (isNewBest) {
        _createKirakira(Vec2(735, 235), true);
        _createKirakira(Vec2(835, 300), false);
    }
    _totalPoint = coins;
    _coinTotalLabel->setString(text(_totalPoint));
    PrivateKVS::getInstance()->addPendingCoin(_totalPoint);

    const CourseData course = CourseUtils::getCurrentCourse();
    const int total = CourseUtils::getTotalAchievement();
    // Without this call the share button has no handler; in English the layout has already hidden
    // the button, so none is needed.
    if (!isEnglish()) {
        _setSns("【Tessarollをプレイ】\n" + course.sub_name + " " + course.name + "を" +
                    clearText(type) + " 達成率は" + text(total) + "%\n#Tessaroll\n",
                type);
    }
    vexelLib::Analytics::sendCourseResult(course.id, type, total);

    vexelLib::TouchUtil::removeEventListener(this);
    _scheduleSequence([this, callback] { _courseSequence(callback); });
}

// ---- Sequences ----

void ResultLayer::_listenForTap(std::function<void()> began) {
    vexelLib::TouchUtil::addEventListenerTouchOneByOne(
        this, vexelLib::TouchUtil::PlainCallback(std::move(began)),
        vexelLib::TouchUtil::PlainCallback([] {}), vexelLib::TouchUtil::PlainCallback([] {}),
        vexelLib::TouchUtil::PlainCallback([] {}), true, false, 0);
}

// An opened unknown song takes precedence over the special. Otherwise the gauge plays when the
// special is open or points were gained: going from 30 to 45 shows it, while staying at 45 goes
// straight to the plain sequence.
void ResultLayer::_startMusicSequence(const Callback& callback) {
    if (UnknownUtils::getOpenedUnknownMusicId() != 0) {
        _unknownSequence(callback);
    } else if (!SpecialUtils::isOpen() && _startSpecialPoint >= SpecialUtils::getCurrentPoint()) {
        _normalSequence(callback);
    } else {
        _specialSequence(callback);
    }
}

void ResultLayer::_normalSequence(const Callback& callback) {
    _listenForTap([this, callback] {
        // A tap is ignored while a post is open, so the player does not leave before the share
        // reward can be added to the total.
        if (_isBusy) return;
        const int total = _totalPoint;
        // The callback usually ends the scene; the click needs nothing of the layer.
        pay(callback, total);
        vexelLib::AudioManager::getInstance()->playClickSe();
    });
}

void ResultLayer::_specialSequence(const Callback& callback) {
    _specialGauge->setProgress(_startSpecialPoint, SpecialUtils::getCurrentPoint(),
                               SpecialUtils::getCurrentSpecial().required_point);
    // If the special is still closed, the player may tap past the gauge at once. If it is open, no
    // handler is installed until the gauge has left, so the animation cannot be skipped and the
    // tap leads to the cut-in.
    if (!SpecialUtils::isOpen()) {
        _listenForTap([this, callback] {
            if (_isBusy) return;
            pay(callback, _totalPoint);
        });
    }
    vexelLib::Tween::single(0.3f)
        ->_xy(SPECIAL_GAUGE_OUT)
        ->_visible(true)
        ->xy(SPECIAL_GAUGE_IN)
        ->easeSineOut()
        ->onComplete([this, callback] {
            _specialGauge->playAnimation([this, callback] {
                vexelLib::Tween::single(0.3f)
                    ->delay(0.5f)
                    ->xy(SPECIAL_GAUGE_OUT)
                    ->easeSineIn()
                    ->onComplete([this, callback] {
                        // In the closed case the tap handler has been in place since before the
                        // gauge came in, and a second one would pay twice.
                        if (!SpecialUtils::isOpen()) return;
                        _listenForTap([this, callback] {
                            if (_isBusy) return;
                            _isBusy = true;
                            _playCutin(_specialCutin, callback);
                        });
                    })
                    ->play(_specialGauge, 0);
            });
        })
        ->play(_specialGauge, 0);
}

void ResultLayer::_unknownSequence(const Callback& callback) {
    _listenForTap([this, callback] {
        if (_isBusy) return;
        // Set before the cut-in starts: further taps cannot start it again, and sharing is refused
        // while it plays.
        _isBusy = true;
        _playCutin(_unknownCutin, callback);
    });
}

// No coins are awarded for a single song of a course, and its setter leaves _totalPoint alone; on
// a layer that has shown no other result the callback receives 0.
void ResultLayer::_courseMusicSequence(const Callback& callback) {
    _listenForTap([this, callback] {
        if (_isBusy) return;
        pay(callback, _totalPoint);
    });
}

void ResultLayer::_courseSequence(const Callback& callback) {
    _listenForTap([this, callback] {
        if (_isBusy) return;
        // Set before paying, so a second tap does not call the callback again and no new share can
        // start.
        _isBusy = true;
        pay(callback, _totalPoint);
    });
}

void ResultLayer::_playCutin(engine::Sprite* picture, const Callback& callback) {
    // The band opens sideways as a thin strip, then to its full height.
    auto open = vexelLib::Tween::single(0.3f);
    open->_visible(true)
        ->_alpha(0)
        ->_scaleXY(0, 0.2f)
        ->alpha(1)
        ->scaleXY(CUTIN_BAND_SCALE_X, 0.2f)
        ->easeSineOut();
    auto grow = vexelLib::Tween::single(0.5f);
    grow->delay(0.3f)->scaleXY(CUTIN_BAND_SCALE_X, 1)->easeSineOut();
    vexelLib::Tween::serial({open.get(), grow.get()})->play(_cutinBand, 0);

    auto show = vexelLib::Tween::single(0.5f);
    show->delay(0.8f)
        ->_visible(true)
        ->_alpha(0)
        ->_scaleX(0.5f)
        ->alpha(1)
        ->scaleXY(1, 1)
        ->easeSineOut();
    auto hold = vexelLib::Tween::single(0.5f);
    // An empty step keeps the tween its full length.
    hold->delay(1.0f)->onUpdate([](float) {})->onComplete([this, callback] {
        pay(callback, _totalPoint);
    });
    vexelLib::Tween::serial({show.get(), hold.get()})->play(picture, 0);
}

// ---- Retry ----

void ResultLayer::_retry() {
    // A post still open would answer into the replaced scene: wait for it.
    if (_isBusy) {
        // The press is not lost: every way a share request can end calls _runPendingRetry, which
        // comes back here with the busy flag cleared.
        _retryPending = true;
        return;
    }
    _retryPending = false;
    // Taps during the fade must not reach the waiting sequence, which would call the callback
    // although the player chose to retry.
    vexelLib::TouchUtil::removeAllEventListener();
    UserData::getInstance()->incrementAdCount();
    if (engine::Scene* play = MusicPlayScene::createScene()) {
        engine::Director::getInstance()->replaceScene(
            engine::TransitionFade::create(MusicPlayScene::FADE_DURATION, play));
    }
}

// ---- Sharing ----

void ResultLayer::_setSns(const std::string& shareText, NoteClearType clearType) {
    _shareText = shareText;
    const bool installed = isTwitterInstalled();
    if (installed) _shareButton->setVisible(true);
    if (clearType > NoteClearType::Failed && !isEnglish() && installed) {
        _sharePrompt->setVisible(true);
        // An earlier fade may have left the prompt fully transparent.
        _sharePrompt->setOpacity(255);
        // The prompt stays for 4 seconds while the first-share setting holds and for 2 afterwards,
        // then fades within one second.
        const float wait = PrivateKVS::getInstance()->isFirstTwitter() ? 4.0f : 2.0f;
        vexelLib::Tween::single(1.0f)->alpha(0)->hideAtLast()->play(_sharePrompt, wait);
    }
    _shareButton->setOnTouchEnd([this] { _share(); });
}

void ResultLayer::_share() {
    // After a successful share the layer accepts no further one, so the reward is given once per
    // layer. A failed post leaves _isShared false and the button usable again.
    if (_isBusy || _isShared) return;
    _isBusy = true;
    // Hidden before the screenshot is requested, so that the prompt does not appear in the shared
    // picture.
    _sharePrompt->setVisible(false);
    vexelLib::SystemUtility::log("sns button pressed");
    // Numbers are never reused within the layer, and 0 means that no request is open. If request 1
    // times out, the open number becomes 0 and then 2 on the next try; a late answer to 1 matches
    // neither.
    const int request = ++_lastShareRequest;
    _openShareRequest = request;
    // One timer covers both the screenshot and the post. Without it, an answer that never comes
    // would leave the layer busy, with taps and retry blocked for good.
    scheduleOnce([this, request](float) { _onShareTimedOut(request); }, SHARE_TIMEOUT,
                 SHARE_TIMEOUT_KEY);
    // The answer may arrive after the layer is destroyed, so the callback holds a weak handle and
    // does nothing once that has expired.
    std::weak_ptr<ResultLayer*> alive = _self;
    vexelLib::ImageUtility::saveScreenShot([alive, request](std::string path) {
        if (std::shared_ptr<ResultLayer*> layer = alive.lock())
            (*layer)->_onScreenShotSaved(request, path);
    });
}

void ResultLayer::_onScreenShotSaved(int request, const std::string& path) {
    // The request may have timed out while the picture was being saved; posting now would open a
    // dialog for a request already given up.
    if (request != _openShareRequest) return;
    // An empty path means there is no picture. The request ends here without a reward, and a retry
    // pressed in the meantime can go ahead.
    if (path.empty()) {
        vexelLib::SystemUtility::log("screenshot failed");
        _endShareRequest(request);
        _runPendingRetry();
        return;
    }
    vexelLib::SystemUtility::log("saved screenshot");
    std::weak_ptr<ResultLayer*> alive = _self;
    vexelLib::SocialUtility::postMessage(_shareText, path, [alive, request](bool success) {
        if (std::shared_ptr<ResultLayer*> layer = alive.lock())
            (*layer)->_onPosted(request, success);
    });
}

// The single place where a request is closed: number, timer and busy flag are cleared together.
// Returns false and changes nothing if that request is no longer the open one.
bool ResultLayer::_endShareRequest(int request) {
    if (request != _openShareRequest) return false;
    _openShareRequest = 0;
    unschedule(SHARE_TIMEOUT_KEY);
    _isBusy = false;
    return true;
}

void ResultLayer::_onShareTimedOut(int request) {
    if (!_endShareRequest(request)) return;
    vexelLib::SystemUtility::log("post timed out");
    _runPendingRetry();
}

void ResultLayer::_runPendingRetry() {
    if (_retryPending) _retry();
}

void ResultLayer::_onPosted(int request, bool success) {
    // An answer to a post that has timed out (or a second answer) changes nothing.
    if (request != _openShareRequest) return;
    vexelLib::SystemUtility::log("posted message");
    // Order matters in these three steps: the busy flag has to be cleared before a pending retry
    // can run, and the reward has to be recorded before that retry replaces the scene.
    _endShareRequest(request);
    _applyShareAnswer(success);
    _runPendingRetry();
}

void ResultLayer::_applyShareAnswer(bool success) {
    if (!success || _isShared) return;

    vexelLib::SystemUtility::log("success");
    _isShared = true;
    _shareButton->setVisible(false);
    const int old = _totalPoint;
    PrivateKVS* kvs = PrivateKVS::getInstance();
    // Tested before setFirstTwitter is called below, as the test selects the reward: a fixed
    // amount for the first share, a doubled total for the others.
    if (kvs->isFirstTwitter()) {
        _totalPoint = old + FIRST_SHARE_REWARD;
        kvs->setFirstTwitter();
        _coinTotalLabel->setScale(0.8f);
    } else {
        _totalPoint = old * 2;
    }
    // The old total was already recorded when the result was shown, so just the gain is added.
    // Doubling 120 to 240 records another 120.
    kvs->addPendingCoin(_totalPoint - old);
    _countUpCoins(old);
}

// Purely visual: _totalPoint already holds the final amount, so a tap during the count still pays
// in full.
void ResultLayer::_countUpCoins(int from) {
    const int to = _totalPoint;
    vexelLib::CustomLabel* label = _coinTotalLabel;
    // The handlers hold the label and two numbers, not the layer. Counting from 120 to 240 shows
    // 180 halfway; the fraction is cut off at each step, so the last handler writes the exact
    // total.
    vexelLib::Tween::single(1.0f)
        ->onUpdate([label, from, to](float p) {
            label->setString(text(from + static_cast<int>(p * static_cast<float>(to - from))));
        })
        ->onComplete([label, to] { label->setString(text(to)); })
        ->play(label, 0);
}

}  // namespace murex
