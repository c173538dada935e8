/*
 * Checks a drop-down list whose items slide out from behind its header and back. Opening and
 * closing are rolls that take 0.3 s, so a test acts, lets some frames pass and then compares the y
 * position and visibility of all items with the layout expected at that moment. For three items of
 * height 40, item i stands at 40 * i - 120 * f when the fraction f is unrolled. Picking an item,
 * by a tap or by select(), reports its value, shows its chosen node in the header and rolls the
 * list up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "library/Button.h"
#include "library/DropDownList.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Texture2D.h"
#include "tests/library/WidgetFixture.h"

using vexelLib::DropDownList;

namespace {

// A header of 80 x 40 at (480, 400) with three items of values 10, 20 and 30.
class DropDownListTest : public libtest::WidgetTest {
protected:
    // The 7 is the value the list reports as selected, and 25 is the x at which the placeholder
    // and the chosen nodes sit in the header. Returns null if the list cannot be made, so callers
    // check the result.
    DropDownList* make(int items) {
        DropDownList* list =
            DropDownList::create("music_select_pickup.png", "music_select_lock.png", 7, 25);
        if (!list) return nullptr;
        list->setPosition(480, 400);
        scene->addChild(list);
        for (int i = 0; i < items; ++i) {
            engine::Node* item = engine::Node::create();
            engine::Node* chosen = engine::Node::create();
            // Kept in the order of adding, so itemNodes[i] belongs to item button i.
            itemNodes.push_back(item);
            list->addItem(item, chosen, 10 * (i + 1));
        }
        list->setOnSelect([this](int32_t value) { selected.push_back(value); });
        return list;
    }

    // One y per item in index order, relative to the header's centre: negative is below it, and
    // item 0 is the lowest.
    static std::vector<float> ys(DropDownList* list) {
        std::vector<float> out;
        for (vexelLib::Button* b : list->getItemButtons()) out.push_back(b->getPositionY());
        return out;
    }
    static std::vector<bool> shown(DropDownList* list) {
        std::vector<bool> out;
        for (vexelLib::Button* b : list->getItemButtons()) out.push_back(b->isVisible());
        return out;
    }
    // Above the column, which slides out under the header's lower half.
    void tapHeader() { tap(480, 415); }
    // Item i's screen position at the moment.
    void tapItem(DropDownList* list, int i) {
        // The list stands at y = 400, so an item at -60 is tapped at 340. The position is read at
        // the moment of the tap, which also works while the column is rolling.
        tap(480, 400 + list->getItemButtons()[i]->getPositionY());
    }

    std::vector<engine::Node*> itemNodes;
    std::vector<int32_t> selected;
};

TEST_F(DropDownListTest, TheHeaderTakesTheFramesSizeAndShowsThePlaceholder) {
    DropDownList* list = make(0);
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getItemWidth(), 80);
    EXPECT_FLOAT_EQ(list->getItemHeight(), 40);
    EXPECT_EQ(list->getHeaderButton()->getParent(), list);
    EXPECT_EQ(list->getHeaderButton()->getLocalZOrder(), 1);
    EXPECT_EQ(list->getHeaderButton()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(list->getPlaceholder()->getPosition(), engine::Vec2(25, 0));
    EXPECT_EQ(list->getPlaceholder()->getLocalZOrder(), 2);
    EXPECT_TRUE(list->getPlaceholder()->isVisible());
    EXPECT_EQ(list->getSelectedValue(), 7);
    EXPECT_FALSE(list->getIsOpen());
    EXPECT_FALSE(list->getIsMoving());
}

TEST_F(DropDownListTest, ItemsStartHiddenBehindTheHeaderOnStretchedBacks) {
    DropDownList* list = make(3);
    ASSERT_NE(list, nullptr);
    // Rolled up, the column reaches from the header upwards. The items are told apart by their
    // positions but kept invisible.
    EXPECT_EQ(ys(list), (std::vector<float>{0, 40, 80}));
    EXPECT_EQ(shown(list), (std::vector<bool>{false, false, false}));
    for (size_t i = 0; i < 3; ++i) {
        vexelLib::Button* button = list->getItemButtons()[i];
        EXPECT_EQ(button->getLocalZOrder(), 0);
        EXPECT_EQ(itemNodes[i]->getParent(), button);
        // The back is stretched by 2.5 across and 1.25 up to fill 80 x 40. The touch area is
        // checked separately, as it has its own size.
        EXPECT_FLOAT_EQ(button->getSprite()->getScaleX(), 80.0f / 32.0f);
        EXPECT_FLOAT_EQ(button->getSprite()->getScaleY(), 40.0f / 32.0f);
        EXPECT_TRUE(button->getSprite()->getTexture()->isAliased());
        EXPECT_EQ(button->getTouchArea()->getContentSize(), engine::Size(80, 40));
        engine::Node* chosen = list->getSelectedNodes()[i];
        EXPECT_EQ(chosen->getPosition(), engine::Vec2(25, 0));
        EXPECT_FALSE(chosen->isVisible());
        EXPECT_EQ(chosen->getLocalZOrder(), 2);
    }
}

TEST_F(DropDownListTest, TheColumnLayoutAtAFraction) {
    DropDownList* list = make(3);
    ASSERT_NE(list, nullptr);
    struct Case {
        float fraction;
        std::vector<float> y;
        std::vector<bool> visible;
    } cases[] = {
        {1.0f, {-120, -80, -40}, {true, true, true}},
        {0.5f, {-60, -20, 20}, {true, true, false}},
        {0.0f, {0, 40, 80}, {false, false, false}},
    };
    for (const Case& c : cases) {
        list->updateItemPosition(c.fraction);
        EXPECT_EQ(ys(list), c.y) << c.fraction;
        EXPECT_EQ(shown(list), c.visible) << c.fraction;
    }
}

TEST_F(DropDownListTest, AHeaderTapUnrollsOnTheSineOutCurveAndIsIgnoredMidRoll) {
    DropDownList* list = make(3);
    ASSERT_NE(list, nullptr);
    tapHeader();
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(list->getIsMoving());
    frames(3);  // 0.1 s into the roll: sin(pi / 6) = 0.5 unrolled
    // The roll's first frame has no time elapsed yet, so three frames make 0.1 s, a third of the
    // way. Half of the column height of 120 is 60, which puts item 0 at -60. The curve yields no
    // exact floats, hence the tolerance.
    std::vector<float> y = ys(list);
    EXPECT_NEAR(y[0], -60, 1e-3);
    EXPECT_NEAR(y[1], -20, 1e-3);
    EXPECT_NEAR(y[2], 20, 1e-3);
    EXPECT_EQ(shown(list), (std::vector<bool>{true, true, false}));
    // If this tap counted, it would start a roll back, and the list would not be found open below.
    tapHeader();  // ignored while rolling
    seconds(0.25);
    EXPECT_TRUE(list->getIsOpen());
    EXPECT_FALSE(list->getIsMoving());
    EXPECT_EQ(ys(list), (std::vector<float>{-120, -80, -40}));
    tapHeader();
    seconds(0.4);
    EXPECT_FALSE(list->getIsOpen());
    EXPECT_EQ(ys(list), (std::vector<float>{0, 40, 80}));
    EXPECT_EQ(shown(list), (std::vector<bool>{false, false, false}));
    // Opening and closing by the header must not report a choice.
    EXPECT_TRUE(selected.empty());
}

TEST_F(DropDownListTest, AnItemTapReportsShowsItsNodeAndRollsUpFromTheUnrolledLayout) {
    DropDownList* list = make(3);
    ASSERT_NE(list, nullptr);
    tapHeader();
    frames(3);  // still rolling; item 0 is already shown at -60
    // Unlike the header, an item does take a tap during the roll.
    tapItem(list, 0);
    EXPECT_EQ(selected, std::vector<int32_t>{10});
    EXPECT_FALSE(list->getPlaceholder()->isVisible());
    EXPECT_TRUE(list->getSelectedNodes()[0]->isVisible());
    EXPECT_FALSE(list->getSelectedNodes()[1]->isVisible());
    frames(1);  // the close roll's first step: the fully unrolled layout
    // The closing roll replaces the opening one and starts from fraction 1, so item 0 jumps from
    // about -60 to -120 before it goes up.
    EXPECT_EQ(ys(list), (std::vector<float>{-120, -80, -40}));
    seconds(0.35);
    EXPECT_FALSE(list->getIsOpen());
    EXPECT_FALSE(list->getIsMoving());
    EXPECT_EQ(shown(list), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(list->getSelectedValue(), 7);  // the value given to init
}

TEST_F(DropDownListTest, SelectOnARolledUpListSlidesTheItemsBackUp) {
    DropDownList* list = make(3);
    ASSERT_NE(list, nullptr);
    list->select(2);
    // The second call comes while the first roll is still under way. It reports its value again;
    // neither the motion nor the repeated choice holds it back.
    list->select(2);
    EXPECT_EQ(selected, (std::vector<int32_t>{30, 30}));
    EXPECT_TRUE(list->getIsMoving());
    frames(1);
    EXPECT_EQ(ys(list), (std::vector<float>{-120, -80, -40}));
    frames(3);
    // Some way into the roll, item 0 has to be strictly between its two rest positions, which
    // shows that it slides and does not jump.
    EXPECT_GT(ys(list)[0], -120);
    EXPECT_LT(ys(list)[0], 0);
    seconds(0.3);
    EXPECT_EQ(ys(list), (std::vector<float>{0, 40, 80}));
    EXPECT_TRUE(list->getSelectedNodes()[2]->isVisible());
    list->select(5);  // never added: ignored
    list->select(-1);
    // Indexes outside the list must not report anything, so the count stays at the two calls
    // above.
    EXPECT_EQ(selected.size(), 2u);
}

TEST_F(DropDownListTest, WithoutItemsOpenAndCloseOnlyToggleTheStateAfterTheRoll) {
    DropDownList* list = make(0);
    ASSERT_NE(list, nullptr);
    list->open();
    seconds(0.2);
    // The state changes at the end of the roll, so after 0.2 s the list does not count as open
    // yet, even with nothing to move.
    EXPECT_FALSE(list->getIsOpen());
    seconds(0.2);
    EXPECT_TRUE(list->getIsOpen());
    list->close();
    seconds(0.4);
    EXPECT_FALSE(list->getIsOpen());
    EXPECT_FALSE(list->getIsMoving());
}

TEST_F(DropDownListTest, MissingFramesGiveEmptyPictures) {
    DropDownList* list = DropDownList::create("no_such_header.png", "no_such_mark.png", 1, 0);
    ASSERT_NE(list, nullptr);
    scene->addChild(list);
    // Without a header picture the item height is 0, and every item position with it. Adding an
    // item and rolling must still work and end in the open state.
    EXPECT_FLOAT_EQ(list->getItemHeight(), 0);
    list->addItem(engine::Node::create(), engine::Node::create(), 3);
    list->open();
    seconds(0.4);
    EXPECT_TRUE(list->getIsOpen());
}

}  // namespace
