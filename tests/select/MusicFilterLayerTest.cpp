// The filter popup on the running song-selection scene of the demo pack: toggles, reset and
// close tapped through the view, the keyword typed on the phone's keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "data/GlobalVariables.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/MasterMusicKeyword.h"
#include "library/Button.h"
#include "library/ToggleButton.h"
#include "platform/engine/controls/EditBox.h"
#include "platform/engine/controls/ScrollView.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "select/entries/FilterUtils.h"
#include "select/popups/MusicFilterLayer.h"
#include "tests/select/PopupFixture.h"

using murex::FilterCondition;
using murex::FilterConditions;
using murex::GlobalVariables;
using murex::MusicFilterLayer;

namespace {

// A column of the scroll area that no widget covers: drags start there, below the close
// button's touch area (y 445 to 515).
constexpr float FREE_X = 870;
constexpr float FREE_TOP = 440, FREE_BOTTOM = 80;

class MusicFilterLayerTest : public selecttest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        MusicFilterLayer::resetForTest();
    }
    void TearDown() override {
        PopupTest::TearDown();
        MusicFilterLayer::resetForTest();
    }

    // As the scene keeps it: added hidden at z 13, opened without adding.
    MusicFilterLayer* openFilter() {
        if (!scene || !dynamic_cast<murex::MusicSelectScene*>(scene)) enterSongSelection();
        MusicFilterLayer* filter = MusicFilterLayer::create();
        if (!filter) return nullptr;
        filter->setOnClose([this](bool animated) {
            closes.push_back(animated);
            // The scene refilters here: the new filter is already in force.
            groupsAtClose = GlobalVariables::getInstance()->musicFilterConditions.size();
        });
        scene->addChild(filter, 13);
        filter->setVisible(false);
        reopen(filter);
        return filter;
    }
    void reopen(MusicFilterLayer* filter) {
        filter->open(false);
        wait(MusicFilterLayer::SLIDE_DURATION + 0.1);
    }
    void tapClose(MusicFilterLayer* filter) {
        tapNode(filter->getCloseButton());
        wait(MusicFilterLayer::SLIDE_DURATION + 0.1);
    }

    static engine::Vec2 onScreen(engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    void tapNode(engine::Node* node) {
        const engine::Vec2 at = onScreen(node);
        tap(at.x, at.y);
    }
    // The box is anchored at its left edge: tap its middle.
    void tapBox(engine::EditBox* box) {
        const engine::Size size = box->getContentSize();
        const engine::Vec2 at =
            box->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        tap(at.x, at.y);
    }
    // Drags the scroll area's content up by d (down for d < 0), in strokes a finger makes.
    void scrollBy(float d) {
        while (std::abs(d) > 0.5f) {
            const float stroke = std::clamp(d, -350.0f, 350.0f);
            const float from = stroke > 0 ? FREE_BOTTOM : FREE_TOP;
            began(1, FREE_X, from);
            moved(1, FREE_X, from + stroke);
            ended(1, FREE_X, from + stroke);
            d -= stroke;
        }
    }
    // Scrolls until the node sits in the middle of the window, then taps it.
    void scrollToAndTap(engine::Node* node) {
        scrollBy(270 - onScreen(node).y);
        tapNode(node);
    }
    void toggle(MusicFilterLayer* filter, int id) {
        vexelLib::ToggleButton* button = filter->getToggle(id);
        ASSERT_NE(button, nullptr) << id;
        scrollToAndTap(button);
    }

    // The active filter as condition ids, group by group.
    static std::vector<std::vector<int>> activeIds() {
        std::vector<std::vector<int>> ids;
        for (const auto& group : GlobalVariables::getInstance()->musicFilterConditions) {
            ids.emplace_back();
            for (const auto& condition : group->conditions) ids.back().push_back(condition->id);
        }
        return ids;
    }
    // The demo songs the song list would keep now.
    static std::set<int> passingSongs() {
        std::set<int> ids;
        for (const murex::MusicData& song : murex::MasterMusic::getInstance()->getAll())
            if (murex::FilterUtils::filter(song,
                                           GlobalVariables::getInstance()->musicFilterConditions))
                ids.insert(song.id);
        return ids;
    }
    static std::string frameOf(vexelLib::ToggleButton* toggle) {
        engine::SpriteFrame* frame = toggle->getButton()->getSprite()->getSpriteFrame();
        return frame ? frame->getName() : "none";
    }

    std::vector<bool> closes;
    size_t groupsAtClose = 0;
};

TEST_F(MusicFilterLayerTest, TheToggleRowsBreakWhereTheirGroupsSay) {
    MusicFilterLayer* filter = openFilter();
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(filter->getCategoryToggles().size(), 6u);
    ASSERT_EQ(filter->getLevelToggles().size(), 13u);
    ASSERT_EQ(filter->getStateToggles().size(), 6u);
    ASSERT_EQ(filter->getRankToggles().size(), 6u);

    // Per group: how many toggles share the first row, and where the first of the next row
    // starts (x at the left edge: half its width).
    const struct {
        const char* group;
        const MusicFilterLayer::Toggles& toggles;
        size_t firstRow;
    } groups[] = {{"category", filter->getCategoryToggles(), 5},
                  {"level", filter->getLevelToggles(), 7},
                  {"state", filter->getStateToggles(), 5},
                  {"rank", filter->getRankToggles(), 6}};
    for (const auto& g : groups) {
        const MusicFilterLayer::Toggles& toggles = g.toggles;
        const float rowY = toggles[0].first->getPositionY();
        const float width = toggles[0].first->getContentSize().width;
        const float height = toggles[0].first->getContentSize().height;
        for (size_t i = 0; i < toggles.size(); ++i) {
            vexelLib::ToggleButton* t = toggles[i].first;
            const size_t column = i < g.firstRow ? i : i - g.firstRow;
            EXPECT_FLOAT_EQ(t->getPositionX(), width / 2 + column * (width + 20))
                << g.group << " " << i;
            EXPECT_FLOAT_EQ(t->getPositionY(), i < g.firstRow ? rowY : rowY - height - 10)
                << g.group << " " << i;
        }
    }
    // The frames follow the table, in order.
    EXPECT_EQ(frameOf(filter->getCategoryToggles()[5].first),
              "music_select_filter_category_off_pickup.png");
    EXPECT_EQ(frameOf(filter->getLevelToggles()[12].first), "music_select_filter_level_off_13.png");
    EXPECT_EQ(frameOf(filter->getRankToggles()[5].first),
              "music_select_filter_rank_off_s_plus.png");
    // Everything fits the 800 x 970 container, top to bottom.
    EXPECT_FLOAT_EQ(filter->getScrollView()->getContainerSize().height, 970);
    EXPECT_GT(filter->getRankToggles()[0].first->getPositionY() - 25, 0);
    for (const auto& g : groups)
        for (const auto& entry : g.toggles)
            EXPECT_LE(entry.first->getPositionX() + entry.first->getContentSize().width / 2, 800);
}

TEST_F(MusicFilterLayerTest, TogglesChangeTheFilterOnlyWhenTheCloseButtonApplies) {
    MusicFilterLayer* filter = openFilter();
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(GlobalVariables::getInstance()->musicFilterConditions.empty());

    toggle(filter, 1);    // favourite
    toggle(filter, 5);    // vocal
    toggle(filter, 104);  // level 5
    toggle(filter, 200);  // not played
    toggle(filter, 304);  // rank S
    toggle(filter, 5);    // vocal again: off
    EXPECT_TRUE(filter->getToggle(104)->isActive());
    EXPECT_EQ(frameOf(filter->getToggle(104)), "music_select_filter_level_on_5.png");
    EXPECT_TRUE(GlobalVariables::getInstance()->musicFilterConditions.empty()) << "not applied yet";

    tapClose(filter);
    EXPECT_EQ(activeIds(), (std::vector<std::vector<int>>{{1}, {104}, {200}, {304}}));
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(groupsAtClose, 4u);
    // The groups hold the popup's own shared conditions.
    const auto& level = GlobalVariables::getInstance()->musicFilterConditions[1]->conditions[0];
    EXPECT_EQ(level->type, FilterCondition::Level);
    EXPECT_EQ(level->value, 5);
    // It slid out and stays, hidden, for the next opening.
    EXPECT_FALSE(filter->isVisible());
    EXPECT_EQ(filter->getParent(), scene);
}

TEST_F(MusicFilterLayerTest, TheAppliedFilterNarrowsTheDemoCatalogue) {
    MusicFilterLayer* filter = openFilter();
    ASSERT_NE(filter, nullptr);
    const std::set<int> everything = passingSongs();
    EXPECT_TRUE(everything.count(1000) && everything.count(1030));

    // Level 5 and not played: one chart must be both, which any level-5 chart is.
    toggle(filter, 104);
    toggle(filter, 200);
    tapClose(filter);
    EXPECT_EQ(passingSongs(), (std::set<int>{1000, 1060, 2010}));

    // Adding rank S: no chart has been played, so nothing is left.
    reopen(filter);
    toggle(filter, 304);
    tapClose(filter);
    EXPECT_TRUE(passingSongs().empty());

    // Nothing on and an empty box: four empty groups, every song passes again.
    reopen(filter);
    for (int id : {104, 200, 304}) toggle(filter, id);
    tapClose(filter);
    EXPECT_EQ(activeIds(), (std::vector<std::vector<int>>{{}, {}, {}, {}}));
    EXPECT_EQ(murex::MasterMusicKeyword::searchKeyword, "");
    EXPECT_EQ(passingSongs(), everything);
}

TEST_F(MusicFilterLayerTest, TheKeywordTypedOnTheKeyboardIsSearchedNormalisedAndShownAsTyped) {
    MusicFilterLayer* filter = openFilter();
    ASSERT_NE(filter, nullptr);
    engine::EditBox* box = filter->getKeywordBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getDisplayedText(), "Keyword:");

    tapBox(box);  // the keyboard opens on the box
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(engine::EditBox::typeOnKeyboard("ﾌｧｰｽﾄ ﾗｲﾄ"), box);
    EXPECT_EQ(box->getText(), "ﾌｧｰｽﾄ ﾗｲﾄ");
    EXPECT_TRUE(murex::MasterMusicKeyword::searchKeyword.empty()) << "not applied yet";

    tapClose(filter);
    EXPECT_EQ(MusicFilterLayer::getSavedKeyword(), "ﾌｧｰｽﾄ ﾗｲﾄ");
    EXPECT_EQ(murex::MasterMusicKeyword::searchKeyword, "ふぁーすとらいと");
    EXPECT_EQ(passingSongs(), std::set<int>{1000});
    EXPECT_EQ(activeIds(), (std::vector<std::vector<int>>{{}, {}, {}, {}}));

    // The next visit's popup shows the words as typed, and the search still holds.
    enterSongSelection();
    MusicFilterLayer* next = openFilter();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getKeywordBox()->getText(), "ﾌｧｰｽﾄ ﾗｲﾄ");
    EXPECT_EQ(passingSongs(), std::set<int>{1000});

    // A keyword no song has leaves nothing.
    tapBox(next->getKeywordBox());
    engine::EditBox::typeOnKeyboard("ﾈｺ");
    tapClose(next);
    EXPECT_EQ(murex::MasterMusicKeyword::searchKeyword, "ねこ");
    EXPECT_TRUE(passingSongs().empty());

    // A keyboard left open on the box goes away with the popup.
    reopen(next);
    tapBox(next->getKeywordBox());
    ASSERT_TRUE(next->getKeywordBox()->isEditing());
    tapClose(next);
    EXPECT_FALSE(next->getKeywordBox()->isEditing());
    EXPECT_EQ(engine::EditBox::typeOnKeyboard("lost"), nullptr);
    EXPECT_EQ(next->getKeywordBox()->getText(), "ﾈｺ");
}

TEST_F(MusicFilterLayerTest, ResetClearsTheToggleAndTheBoxButOnlyTheCloseButtonAppliesIt) {
    MusicFilterLayer* filter = openFilter();
    ASSERT_NE(filter, nullptr);
    toggle(filter, 3);    // chaos
    toggle(filter, 111);  // level 12
    tapBox(filter->getKeywordBox());
    engine::EditBox::typeOnKeyboard("chaos");
    tapClose(filter);
    ASSERT_EQ(activeIds(), (std::vector<std::vector<int>>{{3}, {111}, {}, {}}));
    ASSERT_EQ(passingSongs(), std::set<int>{1040});

    reopen(filter);
    scrollToAndTap(filter->getResetButton());
    for (const auto* toggles : {&filter->getCategoryToggles(), &filter->getLevelToggles()})
        for (const auto& entry : *toggles) EXPECT_FALSE(entry.first->isActive());
    EXPECT_EQ(filter->getKeywordBox()->getText(), "");
    EXPECT_EQ(filter->getKeywordBox()->getDisplayedText(), "Keyword:");
    // Not applied: the old filter is still in force.
    EXPECT_EQ(activeIds(), (std::vector<std::vector<int>>{{3}, {111}, {}, {}}));
    EXPECT_EQ(murex::MasterMusicKeyword::searchKeyword, "chaos");
    EXPECT_EQ(passingSongs(), std::set<int>{1040});

    tapClose(filter);
    EXPECT_EQ(activeIds(), (std::vector<std::vector<int>>{{}, {}, {}, {}}));
    EXPECT_EQ(murex::MasterMusicKeyword::searchKeyword, "");
}

TEST_F(MusicFilterLayerTest, ANewPopupShowsTheFilterInForceAndOpensAtTheTop) {
    MusicFilterLayer* filter = openFilter();
    ASSERT_NE(filter, nullptr);
    toggle(filter, 6);
    toggle(filter, 203);
    toggle(filter, 305);
    tapClose(filter);

    // Reopening starts from the top again, with the toggles as they were left.
    reopen(filter);
    engine::ScrollView* view = filter->getScrollView();
    EXPECT_EQ(view->getContentOffset(), view->minContainerOffset());
    EXPECT_EQ(view->getContentOffset(), engine::Vec2(0, 400 - 970));

    enterSongSelection();
    MusicFilterLayer* next = openFilter();
    ASSERT_NE(next, nullptr);
    for (int id : {6, 203, 305}) EXPECT_TRUE(next->getToggle(id)->isActive()) << id;
    EXPECT_FALSE(next->getToggle(1)->isActive());
    EXPECT_EQ(frameOf(next->getToggle(305)), "music_select_filter_rank_on_s_plus.png");
}

TEST_F(MusicFilterLayerTest, LevelThirteenShowsOnlyFromTheAppVersionThatHasIt) {
    const struct {
        int requiredVersion;
        bool shown;
    } cases[] = {{0, false}, {251, false}, {252, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requiredVersion);
        GlobalVariables::getInstance()->setRequiredVersion(c.requiredVersion);
        enterSongSelection();
        MusicFilterLayer* filter = openFilter();
        ASSERT_NE(filter, nullptr);
        vexelLib::ToggleButton* level13 = filter->getToggle(112);
        ASSERT_EQ(filter->getLevelToggles().back().first, level13);
        EXPECT_EQ(level13->isVisible(), c.shown);
        int shown = 0;
        for (const auto& entry : filter->getLevelToggles()) shown += entry.first->isVisible();
        EXPECT_EQ(shown, c.shown ? 13 : 12);
        scrollToAndTap(level13);
        EXPECT_EQ(level13->isActive(), c.shown) << "a hidden toggle takes no tap";
    }
}

TEST_F(MusicFilterLayerTest, AStoredLevelThirteenConditionStillSwitchesItsHiddenToggleOn) {
    auto group = std::make_shared<FilterConditions>();
    group->conditions.push_back(std::make_shared<FilterCondition>(112, FilterCondition::Level, 13));
    group->conditions.push_back(std::make_shared<FilterCondition>(999, FilterCondition::Level, 1));
    GlobalVariables::getInstance()->musicFilterConditions = {nullptr, group};
    MusicFilterLayer* filter = openFilter();
    ASSERT_NE(filter, nullptr);
    EXPECT_FALSE(filter->getToggle(112)->isVisible());
    EXPECT_TRUE(filter->getToggle(112)->isActive());

    // Closing keeps it: the songs with a level-13 chart.
    tapClose(filter);
    EXPECT_EQ(activeIds(), (std::vector<std::vector<int>>{{}, {112}, {}, {}}));
    EXPECT_EQ(passingSongs(), (std::set<int>{1000, 2010, 5000}));
}

TEST_F(MusicFilterLayerTest, AToggleScrolledOutOfTheWindowTakesNoTap) {
    MusicFilterLayer* filter = openFilter();
    ASSERT_NE(filter, nullptr);
    // At the top the first level row lies under the window, near the screen's bottom edge.
    vexelLib::ToggleButton* level1 = filter->getToggle(100);
    const engine::Vec2 below = onScreen(level1);
    ASSERT_LT(below.y, 70);
    ASSERT_GT(below.y, 0);
    tap(below.x, below.y);
    EXPECT_FALSE(level1->isActive());

    // Scrolled into the window, the same toggle flips; the reset button has gone above the
    // window, into the screen's top strip, and ignores taps there.
    scrollBy(100);
    tapNode(level1);
    EXPECT_TRUE(level1->isActive());
    const engine::Vec2 above = onScreen(filter->getResetButton());
    ASSERT_GT(above.y, 470);
    ASSERT_LT(above.y, 540);
    tap(above.x, above.y);
    EXPECT_TRUE(level1->isActive());
}

}  // namespace
