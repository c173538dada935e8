// The song-selection widgets on a running scene of the demo pack, driven by touches
// injected through the view and by the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/UserData.h"
#include "data/records/CourseScoreData.h"
#include "data/records/ScoreData.h"
#include "data/tables/PrivateKVS.h"
#include "library/Button.h"
#include "library/CustomLabel.h"
#include "library/TouchUtil.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "select/widgets/MusicListCoin.h"
#include "select/widgets/MusicListInfo.h"
#include "select/widgets/MusicListLevelButton.h"
#include "select/widgets/MusicSelectDecideButton.h"
#include "select/widgets/MusicSelectSortButton.h"
#include "select/widgets/TouchEffectNode.h"
#include "tests/select/SelectTestSupport.h"

using namespace murex;

namespace {

// Visibility is tested before the frame, so a hidden sprite reads "hidden" even when it still
// holds a picture. An expected file name therefore proves two things: the sprite shows, and it
// shows that frame.
std::string frameOf(const engine::Sprite* sprite) {
    if (!sprite->isVisible()) return "hidden";
    return sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "none";
}

// Fixture for the widget tests. A test creates its widget, hands it to place(), and then drives it
// with the base fixture's touch and clock helpers.
class WidgetsTest : public selecttest::SelectTest {
public:
    void TearDown() override {
        // The buttons' listeners are fixed-order: they go before the buttons do.
        vexelLib::TouchUtil::removeAllEventListener();
        selecttest::SelectTest::TearDown();
    }
    // Returns the node with its own type, so a test can create, position and add a widget in one
    // expression and still reach its members. The default point 480, 270 is the one the tests tap,
    // so a widget placed without coordinates sits under the finger.
    template <class T>
    T* place(T* node, float x = 480, float y = 270) {
        EXPECT_NE(node, nullptr);
        node->setPosition(x, y);
        scene->addChild(node);
        return node;
    }
};

// ---- Coin counter ----

TEST_F(WidgetsTest, TheCoinsOfTheLastPlayAreCreditedAndCountedUp) {
    // Both amounts have to be stored before the counter is created, because creation is what moves
    // the pending coins over: 500 + 12000 = 12500.
    PrivateKVS::getInstance()->addCoin(500);
    PrivateKVS::getInstance()->addPendingCoin(12000);
    MusicListCoin* coin = place(MusicListCoin::create());
    EXPECT_EQ(PrivateKVS::getInstance()->getCoin(), 12500) << "credited at once";
    EXPECT_EQ(PrivateKVS::getInstance()->getPendingCoin(), 0);
    // The credit must reach the database as well as the values in memory. If the pending row
    // stayed behind, the same 12000 could be credited again later.
    EXPECT_EQ(cell("SELECT count(*) FROM kvs WHERE id = 'pending_coin'"), "0");
    EXPECT_EQ(cell("SELECT value FROM kvs WHERE id = 'coin'"), "12500");
    ASSERT_NE(coin->getBadge(), nullptr);
    // The points label is found by position, as the last child of the badge, and the cast is
    // unchecked. Adding another child to the badge after it would break this lookup.
    auto* points = static_cast<vexelLib::CustomLabel*>(coin->getBadge()->getChildren().back());
    EXPECT_EQ(points->getString(), "+12000");
    EXPECT_FLOAT_EQ(points->getScale(), 0.8f);

    // An action takes its first step in the frame after the one that added it.
    EXPECT_EQ(coin->getCoinLabel()->getString(), "500");
    // This one frame starts the actions, so the times below are counted from here: 0.5 s of
    // waiting, then a count of 1 s.
    frames(1);
    seconds(0.5);
    EXPECT_EQ(coin->getCoinLabel()->getString(), "500") << "the count waits 0.5 s";
    seconds(0.5);
    // The count is now 0.5 s into its 1 s. A sine ease gives sin(45°) = 0.7071 there, so about 500
    // + 8485 = 8985, with 720 either way for the frame step. A linear count would show 6500 and
    // fail.
    const int halfway = std::stoi(coin->getCoinLabel()->getString());
    EXPECT_NEAR(halfway, 500 + 12000 * 0.7071, 12000 * 0.06) << "a sine ease";
    seconds(0.5);
    EXPECT_EQ(coin->getCoinLabel()->getString(), "12500") << "ends exactly on the total";
    EXPECT_EQ(coin->getBadge()->getOpacity(), 255) << "the badge stays 2 s";
    // This brings the clock to 2.6 s after the start: the 2 s stay is over and the fade has ended.
    seconds(1.1);
    EXPECT_EQ(coin->getBadge()->getOpacity(), 0);
    EXPECT_EQ(coin->getBadge()->getParent(), coin) << "faded, not removed";
}

TEST_F(WidgetsTest, NoPointsNoBadgeAndARecountStartsFromTheLastTarget) {
    PrivateKVS::getInstance()->addCoin(300);
    MusicListCoin* coin = place(MusicListCoin::create());
    EXPECT_EQ(coin->getBadge(), nullptr);
    // Wait and count take 1.5 s together. The extra 0.05 s covers the frame in which the actions
    // are only started.
    seconds(1.55);
    EXPECT_EQ(coin->getCoinLabel()->getString(), "300");

    // After 1.05 s the fall from 300 to 100 is about half done. With the sine ease the label is
    // near 300 - 200 * 0.7071 = 159, so it must differ from both ends.
    coin->updateCoin(100);  // coins spent
    seconds(1.05);
    const std::string midway = coin->getCoinLabel()->getString();
    EXPECT_NE(midway, "100");
    EXPECT_NE(midway, "300");
    // The 0.55 s reach just past the new wait, so at most 0.05 s of counting has run. From 100
    // towards 0 that takes off about 100 * sin(4.5°) = 8, which leaves 92 or more. A count begun
    // at the label's value, near 159, would still be far above 100.
    coin->updateCoin(0);  // spent again mid-count: from 100, not from the label
    seconds(0.55);
    const int restarted = std::stoi(coin->getCoinLabel()->getString());
    EXPECT_TRUE(restarted >= 90 && restarted <= 100)
        << restarted << ": the new count starts at 100";
    seconds(1.0);
    EXPECT_EQ(coin->getCoinLabel()->getString(), "0");
}

// ---- Info panel ----

TEST_F(WidgetsTest, InfoPanelShowsAChartOrACourse) {
    MusicListInfo* info = place(MusicListInfo::create());
    // A score record as constructed stands for a chart without a result: both numbers read 0, and
    // the rank and clear pictures are hidden instead of showing a lowest grade.
    ScoreData never;
    info->setData(never);
    EXPECT_EQ(info->scoreLabel->getString(), "0");
    EXPECT_EQ(info->comboLabel->getString(), "0");
    EXPECT_EQ(frameOf(info->rankImage), "hidden");
    EXPECT_EQ(frameOf(info->clearImage), "hidden");

    // The rank picture follows the score and the clear picture follows the state, independently of
    // each other: the last two rows share state 1 but differ in rank, C for 710000 and D for 100.
    // The names are compared letter for letter, including the "mucis" prefix that two of them
    // carry.
    const struct {
        int score, state;
        const char* rank;
        const char* clear;
    } charts[] = {
        {990000, 5, "music_select_info_rank_s_plus.png", "music_select_info_all_perfect.png"},
        {960000, 4, "music_select_info_rank_s.png", "music_select_info_fullcombo.png"},
        {910000, 3, "music_select_info_rank_a.png", "mucis_select_info_hard_clear.png"},
        {810000, 2, "music_select_info_rank_b.png", "mucis_select_info_clear.png"},
        {710000, 1, "music_select_info_rank_c.png", "music_select_info_failed.png"},
        {100, 1, "music_select_info_rank_d.png", "music_select_info_failed.png"},
    };
    // The same panel is filled again for each row, so setData() has to replace whatever the
    // previous record left on it.
    for (const auto& c : charts) {
        ScoreData s;
        s.score = c.score;
        s.state = c.state;
        s.max_combo = 321;
        info->setData(s);
        EXPECT_EQ(info->scoreLabel->getString(), std::to_string(c.score));
        EXPECT_EQ(info->comboLabel->getString(), "321");
        EXPECT_EQ(frameOf(info->rankImage), c.rank) << c.score;
        EXPECT_EQ(frameOf(info->clearImage), c.clear) << c.score;
        EXPECT_EQ(info->clearImage->getPosition(), engine::Vec2(75, -25));
        EXPECT_TRUE(info->songBackground->isVisible() && !info->courseBackground->isVisible());
    }

    // The course goes onto the panel that has just shown charts, so these checks also prove that
    // the chart's score, rank and background are put away. With no result yet, the clear picture
    // left by the last chart has to disappear too.
    CourseScoreData course;
    info->setData(course);
    EXPECT_FALSE(info->clearImage->isVisible() || info->achievementLabel->isVisible());
    EXPECT_TRUE(info->courseBackground->isVisible());
    EXPECT_FALSE(info->songBackground->isVisible() || info->scoreLabel->isVisible() ||
                 info->rankImage->isVisible());
    course.achievement = 87;
    course.state = 2;
    info->setData(course);
    EXPECT_EQ(info->achievementLabel->getString(), "87%");
    EXPECT_EQ(frameOf(info->clearImage), "mucis_select_info_clear.png");
    // The clear picture is one sprite shared by both layouts, at 75, -25 for a chart and 68, -12
    // for a course. Setting the frame alone would leave it at the other layout's place.
    EXPECT_EQ(info->clearImage->getPosition(), engine::Vec2(68, -12));
}

// ---- Difficulty buttons ----

TEST_F(WidgetsTest, DifficultyButtonLooksAndWhichTouchesItTakes) {
    MusicListLevelButton* button = place(MusicListLevelButton::create(MusicListLevelButton::Hard));
    int taps = 0;
    button->setOnTapCallback([&] { ++taps; });
    EXPECT_EQ(frameOf(button->offSprite), "music_list_difficult_hard_off.png");
    EXPECT_EQ(frameOf(button->onSprite), "hidden");
    EXPECT_TRUE(button->offLabel->isVisible() && !button->onLabel->isVisible());
    EXPECT_FALSE(button->isLock() || button->clearMark->isVisible());

    button->setLevel(11);
    EXPECT_EQ(button->onLabel->getString(), "11");
    EXPECT_EQ(button->offLabel->getString(), "11");

    // The rule behind the last column: a tap is reported unless the button is chosen and not
    // locked. Darkness makes no difference. So "chosen and locked" gives 1, while "chosen" and
    // "chosen and dark" give 0.
    const struct {
        const char* what;
        bool chosen, locked, dark;
        int taps;
    } cases[] = {
        {"off", false, false, false, 1},
        {"off and dark", false, false, true, 1},
        {"off and locked", false, true, false, 1},
        {"chosen", true, false, false, 0},
        {"chosen and locked", true, true, false, 1},
        {"chosen and dark", true, false, true, 0},
    };
    for (const auto& c : cases) {
        // All three properties are set for each row, so no row depends on what the one before it
        // left. The tap counter is cleared afterwards for the same reason.
        button->setToggleValue(c.chosen);
        c.locked ? button->lock() : button->unlock();
        button->setDark(c.dark);
        taps = 0;
        tap(480, 270);
        EXPECT_EQ(taps, c.taps) << c.what;
        EXPECT_EQ(button->getToggleValue(), c.chosen) << "a tap changes no state: " << c.what;
    }
    button->lock();
    // Locking greys the content but not the lock picture, which has to stay at full brightness to
    // stand out against it.
    EXPECT_EQ(button->content->getDisplayedColor(), engine::Color3B(100, 100, 100));
    EXPECT_EQ(button->lockSprite->getDisplayedColor(), engine::Color3B::WHITE);
    button->unlock();
    // A dark button has the same grey as a locked one. The hidden lock picture is what tells the
    // two apart.
    button->setDark(true);
    EXPECT_FALSE(button->lockSprite->isVisible());
    EXPECT_EQ(button->offSprite->getDisplayedColor(), engine::Color3B(100, 100, 100));
    button->setToggleValue(false);
    button->on();
    EXPECT_FALSE(button->getToggleValue()) << "on() shows, it does not choose";
    EXPECT_TRUE(button->onSprite->isVisible() && !button->offSprite->isVisible());
    // The button is neither chosen nor locked here, a state in which the table above expects a tap
    // to count. The zero is therefore due to the position alone.
    taps = 0;
    tap(200, 100);
    EXPECT_EQ(taps, 0) << "a touch beside the button";
}

TEST_F(WidgetsTest, DifficultyButtonClearMarksAndTypes) {
    MusicListLevelButton* button = place(MusicListLevelButton::create(MusicListLevelButton::Extra));
    // The four marks exclude one another, and states 0 and 1 show none of them. Since one button
    // runs through the states in order, each mark must also be hidden again when the next state
    // arrives.
    const struct {
        int state;
        bool clear, hard, fullCombo, allPerfect;
    } cases[] = {
        {0, false, false, false, false}, {1, false, false, false, false},
        {2, true, false, false, false},  {3, false, true, false, false},
        {4, false, false, true, false},  {5, false, false, false, true},
    };
    for (const auto& c : cases) {
        button->setClear(c.state);
        EXPECT_EQ(button->clearMark->isVisible(), c.clear) << c.state;
        EXPECT_EQ(button->hardClearMark->isVisible(), c.hard) << c.state;
        EXPECT_EQ(button->fullComboMark->isVisible(), c.fullCombo) << c.state;
        EXPECT_EQ(button->allPerfectMark->isVisible(), c.allPerfect) << c.state;
    }
    // The frame is read directly because the loop ended at state 5, where this mark is hidden and
    // frameOf() would answer "hidden". The file name shows that the mark's picture depends on the
    // button's type.
    EXPECT_EQ(button->clearMark->getSpriteFrame()->getName(),
              "music_list_difficult_extra_clear.png");
    for (int type = 0; type < MusicListLevelButton::TypeCount; ++type)
        EXPECT_NE(place(MusicListLevelButton::create(type), 100, 100), nullptr) << type;
    // A type out of range makes create() return null, not a button with missing pictures.
    EXPECT_EQ(MusicListLevelButton::create(7), nullptr);
    EXPECT_EQ(MusicListLevelButton::create(-1), nullptr);
}

// ---- Decide button ----

TEST_F(WidgetsTest, DecideButtonStatesAndSounds) {
    // With 100 coins owned, the price of 50 below can be paid and the price of 500 cannot.
    PrivateKVS::getInstance()->addCoin(100);
    MusicSelectDecideButton* button = place(MusicSelectDecideButton::create());
    std::vector<std::string> events;
    button->setOnTapCallback([&] { events.push_back("callback"); });
    // Reading the sounds also empties the record. This call discards whatever has been played so
    // far, so the first case sees only its own.
    sounds();

    // Only a lock without a price keeps the callback from running. With a price that is too high
    // the highlight stays off but the callback still runs, so the owner of the button must handle
    // that case itself. Neither price plays a sound from the button.
    const struct {
        const char* what;
        int state;  // 0 play, 1 price 50, 2 price 500, 3 locked, 4 secret
        bool lit;
        std::vector<std::string> sounds;
        int callbacks;
    } cases[] = {
        {"play", 0, true, {"title_button"}, 1},   {"coin price affordable", 1, true, {}, 1},
        {"coin price too high", 2, false, {}, 1}, {"locked", 3, false, {}, 0},
        {"secret", 4, true, {"bubuu"}, 1},
    };
    for (const auto& c : cases) {
        switch (c.state) {
            case 0:
                button->unlock();
                break;
            case 1:
                button->lock(50);
                break;
            case 2:
                button->lock(500);
                break;
            case 3:
                button->lock();
                break;
            case 4:
                button->secret();
                break;
        }
        events.clear();
        // The touch is split into its two halves because the highlight exists only while the
        // finger is down.
        began(1, 480, 270);
        EXPECT_EQ(button->pressedSprite->isVisible(), c.lit) << c.what;
        ended(1, 480, 270);
        EXPECT_FALSE(button->pressedSprite->isVisible()) << c.what;
        EXPECT_EQ(static_cast<int>(events.size()), c.callbacks) << c.what;
        EXPECT_EQ(sounds(), c.sounds) << c.what;
        // An affordable price and the secret state are dimmed as well, although both light up when
        // pressed. Brightness alone does not tell whether a press is accepted.
        const bool dimmed = c.state != 0;
        EXPECT_EQ(button->baseSprite->getDisplayedColor(),
                  dimmed ? engine::Color3B(100, 100, 100) : engine::Color3B::WHITE)
            << c.what;
        EXPECT_EQ(button->coinIcon->isVisible(), c.state == 1 || c.state == 2) << c.what;
    }
    button->lock(1234);
    EXPECT_EQ(button->priceLabel->getString(), "1234");
    button->unlock();
    EXPECT_FALSE(button->priceLabel->isVisible() || button->coinIcon->isVisible());
    EXPECT_EQ(button->pressedSprite->getDisplayedColor(), engine::Color3B::WHITE);

    // The buzzer follows the callback.
    button->secret();
    // Reading the sounds inside the callback empties the record as well, so the "bubuu" found
    // after the tap can only have been played once the callback had run.
    button->setOnTapCallback([&] { EXPECT_TRUE(sounds().empty()) << "no sound yet"; });
    tap(480, 270);
    EXPECT_EQ(sounds(), std::vector<std::string>{"bubuu"});
    // A finger that slides off cancels the highlight.
    button->unlock();
    began(1, 480, 270);
    ended(1, 900, 500);
    EXPECT_FALSE(button->pressedSprite->isVisible());
    EXPECT_TRUE(sounds().empty());
}

// ---- Sort button ----

TEST_F(WidgetsTest, SortButtonCyclesAndReportsChanges) {
    std::vector<int> reported;
    // Artist is the last type in the cycle, with value 2, so the first tap already tests the wrap
    // back to 0. Creation shows the picture without reporting a change.
    MusicSelectSortButton* button = place(MusicSelectSortButton::create(
        SortType::Artist, [&](SortType t) { reported.push_back(static_cast<int>(t)); }));
    EXPECT_EQ(frameOf(button->getLabelSprite()), "music_select_sort_artist.png");
    EXPECT_TRUE(reported.empty());
    tap(480, 270);
    EXPECT_EQ(frameOf(button->getLabelSprite()), "music_select_sort_default.png");
    EXPECT_EQ(reported, std::vector<int>{0});
    tap(480, 270);
    tap(480, 270);
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(frameOf(button->getLabelSprite()), "music_select_sort_artist.png");
    button->updateSortType(SortType::Artist);
    EXPECT_EQ(reported.size(), 3u) << "the current type only refreshes the picture";
    // The value 7 matches no sort type. The picture then falls back to the default one.
    button->updateSortType(static_cast<SortType>(7));
    EXPECT_EQ(frameOf(button->getLabelSprite()), "music_select_sort_default.png");
}

// ---- Touch effect ----

TEST_F(WidgetsTest, TouchEffectFollowsTheFingerAndNeverSwallows) {
    // The effect sits at 0, 0 so that the position of its inner node can be compared directly with
    // the touch coordinates. The button beneath shows whether touches still get through.
    TouchEffectNode* effect = place(TouchEffectNode::create(), 0, 0);
    MusicSelectDecideButton* under = place(MusicSelectDecideButton::create());
    int taps = 0;
    under->setOnTapCallback([&] { ++taps; });
    frames(3);
    EXPECT_FALSE(effect->hexA->isVisible() || effect->hexB->isVisible()) << "nothing before";

    began(1, 480, 270);
    EXPECT_EQ(effect->effectNode->getPosition(), engine::Vec2(480, 270)) << "no glide at first";
    frames(4);  // 0.15 s, from the frame after the touch
    EXPECT_TRUE(effect->hexA->isVisible() && effect->hexB->isVisible());
    EXPECT_FLOAT_EQ(effect->hexA->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(effect->hexB->getScale(), 0.7f);
    // Half opacity is 127.5, hence the tolerance of 1 for rounding.
    EXPECT_NEAR(effect->hexA->getOpacity(), 127, 1);
    frames(4);
    // The two hexagons turn in opposite directions.
    EXPECT_GT(effect->hexA->getRotation(), 0.0f);
    EXPECT_LT(effect->hexB->getRotation(), 0.0f);

    // The node covers a fifth of the remaining distance in a frame. From 480 to 780 that is 300 /
    // 5 = 60, giving 540, and then 240 / 5 = 48, giving 588. The steps shrink, so it glides in
    // instead of jumping.
    moved(1, 780, 270);
    frames(1);
    EXPECT_FLOAT_EQ(effect->effectNode->getPosition().x, 540.0f) << "a fifth per frame";
    frames(1);
    EXPECT_FLOAT_EQ(effect->effectNode->getPosition().x, 588.0f);
    ended(1, 780, 270);
    frames(4);
    EXPECT_FALSE(effect->hexA->isVisible() || effect->hexB->isVisible());
    EXPECT_EQ(taps, 0) << "the move left the button";
    tap(480, 270);
    EXPECT_EQ(taps, 1) << "the effect does not swallow";
}

TEST_F(WidgetsTest, AQuickTapBurstsFromWhereThePopInStopped) {
    TouchEffectNode* effect = place(TouchEffectNode::create(), 0, 0);
    began(1, 100, 100);
    frames(2);
    // The pop-in shrinks the hexagon towards scale 1. A value above 1 after two frames confirms
    // that the finger lifts before the pop-in has finished.
    const float partway = effect->hexA->getScale();
    EXPECT_GT(partway, 1.0f);
    ended(1, 100, 100);
    frames(2);
    EXPECT_GT(effect->hexA->getScale(), partway) << "expands again from there";
    frames(2);
    EXPECT_FALSE(effect->hexA->isVisible());
    began(2, 300, 300);  // a new touch mid-burst restarts from the start values
    EXPECT_EQ(effect->effectNode->getPosition(), engine::Vec2(300, 300));
    // The same four frames as for a first touch bring the scale to exactly 1 again, so nothing of
    // the earlier burst carries over.
    frames(4);
    EXPECT_TRUE(effect->hexA->isVisible());
    EXPECT_FLOAT_EQ(effect->hexA->getScale(), 1.0f);
}

}  // namespace
