/*
 * Exercises a looping carousel whose items sit on a track by a progress from 0 to 1, with 0.5 as
 * the centre. Pressing an arrow nudges the items by 0.001, holding it moves them 0.025 a frame,
 * and letting go starts a glide that brings the next entry to the centre and reports it. make()
 * fills the carousel with numbered entries and collects the reported numbers in reported, so the
 * tests compare plain integers. Time passes only through frames(), which is why state and reports
 * are checked after stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "library/Button.h"
#include "library/SelectUI.h"
#include "platform/engine/nodes/ClippingRectangleNode.h"
#include "tests/library/WidgetFixture.h"

using vexelLib::SelectUI;
using vexelLib::SelectUIData;
using vexelLib::SelectUIItem;

namespace {

struct Entry : SelectUIData {
    explicit Entry(int n) : id(n) {}
    int id;
};

// Gives -1 for null data or data of another type; make() numbers entries from 0, so -1 cannot be
// mistaken for one of them.
int idOf(const std::shared_ptr<SelectUIData>& data) {
    auto* entry = dynamic_cast<Entry*>(data.get());
    return entry ? entry->id : -1;
}

// The carousel at the screen's centre: the arrows at (365, 270) and (595, 270).
class SelectUITest : public libtest::WidgetTest {
protected:
    // Entry i carries the number i, so a number in an expectation is also the index in the list.
    // The changed callback is set only after create(), so a report made inside create() would not
    // be recorded.
    SelectUI* make(int count, int index) {
        SelectUI::DataList list;
        for (int i = 0; i < count; ++i) list.push_back(std::make_shared<Entry>(i));
        SelectUI* carousel = SelectUI::create(list, index);
        if (!carousel) return nullptr;
        carousel->setPosition(480, 270);
        scene->addChild(carousel);
        carousel->setOnChanged(
            [this](std::shared_ptr<SelectUIData> data) { reported.push_back(idOf(data)); });
        return carousel;
    }

    static std::vector<int> entries(SelectUI* carousel) {
        std::vector<int> out;
        for (SelectUIItem* item : carousel->getItems()) out.push_back(idOf(item->getData()));
        return out;
    }

    // Every item placed by its progress; 0.25 apart; the ends within their bounds, give or
    // take the frame's movement after the maintenance.
    static void expectPlaced(SelectUI* carousel) {
        // An empty list ends this helper here, since front() and back() on an empty vector are
        // undefined; the calling test goes on.
        const auto& items = carousel->getItems();
        ASSERT_FALSE(items.empty());
        // One frame's 0.025 plus the press's 0.001.
        const float slack = 0.026f;
        EXPECT_GE(items.front()->getProgress(), -slack);
        EXPECT_LE(items.front()->getProgress(), 0.25f + slack);
        EXPECT_GE(items.back()->getProgress(), 0.75f - slack);
        EXPECT_LE(items.back()->getProgress(), 1.0f + slack);
        for (size_t i = 0; i < items.size(); ++i) {
            const float p = items[i]->getProgress();
            // Scale and opacity both come from the distance to the centre. At progress 0.25, s is
            // 0.75, x is 440 * 0.25 - 220 = -110 and the opacity is 191.25 cut to 191.
            const float s = 1.0f - std::fabs(p - 0.5f);
            EXPECT_NEAR(items[i]->getPositionX(), 440 * p - 220, 1e-3);
            EXPECT_FLOAT_EQ(items[i]->getPositionY(), 0);
            EXPECT_FLOAT_EQ(items[i]->getScale(), s);
            EXPECT_EQ(items[i]->getOpacity(), static_cast<int>(255 * s));
            EXPECT_TRUE(items[i]->isVisible());
            if (i > 0) {
                EXPECT_NEAR(p - items[i - 1]->getProgress(), 0.25f, 1e-5);
            }
        }
    }

    void tapLeft() { tap(365, 270); }
    void tapRight() { tap(595, 270); }
    // Frames until the carousel rests (at most 100).
    void settle(SelectUI* carousel) {
        // The cap makes a carousel that never comes to rest fail the caller's state check instead
        // of hanging the run.
        for (int i = 0; i < 100 && carousel->getState() != SelectUI::State::Rest; ++i) frames(1);
    }

    std::vector<int> reported;
};

TEST_F(SelectUITest, FiveEntriesFromTheFirstShowTheLastTheFirstAndTheSecond) {
    SelectUI* carousel = make(5, 0);
    ASSERT_NE(carousel, nullptr);
    // Three items start at progress 0.25, 0.5 and 0.75. The chosen entry takes the middle, and the
    // list wraps, so the last entry stands to the left of the first.
    EXPECT_EQ(entries(carousel), (std::vector<int>{4, 0, 1}));
    const auto& items = carousel->getItems();
    const float x[] = {-110, 0, 110};
    const float scale[] = {0.75f, 1.0f, 0.75f};
    const int opacity[] = {191, 255, 191};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(items[i]->getPositionX(), x[i]);
        EXPECT_FLOAT_EQ(items[i]->getScale(), scale[i]);
        EXPECT_EQ(items[i]->getOpacity(), opacity[i]);
        EXPECT_EQ(items[i]->getParent(), carousel->getClipper());
    }
    EXPECT_EQ(idOf(carousel->getSelectedData()), 0);
    EXPECT_EQ(carousel->getClipper()->getClippingRegion(), engine::Rect(-115, -100, 230, 200));
    EXPECT_EQ(carousel->getLeftButton()->getPosition(), engine::Vec2(-115, 0));
    EXPECT_EQ(carousel->getRightButton()->getPosition(), engine::Vec2(115, 0));
    frames(3);
    EXPECT_TRUE(reported.empty());  // building reports nothing
    expectPlaced(carousel);
}

TEST_F(SelectUITest, ATapOnAnArrowGlidesOneEntryAndReportsItOnce) {
    struct Case {
        bool right;
        int expected;
    } cases[] = {{true, 1}, {false, 4}};
    for (const Case& c : cases) {
        fresh();
        // reported belongs to this class and still holds the first case's entry, so it is emptied
        // by hand for the second.
        reported.clear();
        SelectUI* carousel = make(5, 0);
        ASSERT_NE(carousel, nullptr);
        // The tap's nudge decides the direction: to the right, entry 0 goes to 0.499 and entry 1,
        // at 0.749, is next to reach the centre; to the left, entry 0 goes to 0.501 and entry 4
        // comes in from 0.251.
        c.right ? tapRight() : tapLeft();
        EXPECT_EQ(clicks(), 1);
        frames(1);  // the glide starts and reports at once
        EXPECT_EQ(reported, std::vector<int>{c.expected});
        EXPECT_EQ(carousel->getState(), SelectUI::State::Gliding);
        settle(carousel);
        EXPECT_EQ(carousel->getState(), SelectUI::State::Rest);
        EXPECT_EQ(reported, std::vector<int>{c.expected});
        EXPECT_EQ(idOf(carousel->getSelectedData()), c.expected);
        EXPECT_NEAR(carousel->_getSelectedItem()->getProgress(), 0.5f, 1e-4);
        expectPlaced(carousel);
    }
}

TEST_F(SelectUITest, HoldingTheRightArrowMovesEveryFrameThenGlidesOnLeftwards) {
    SelectUI* carousel = make(5, 0);
    ASSERT_NE(carousel, nullptr);
    began(1, 595, 270);
    for (int i = 0; i < 20; ++i) {
        frames(1);
        expectPlaced(carousel);
    }
    // 20 frames of 0.025 and the nudge: entry 2, which began at 1.0, sits just left of the centre.
    SelectUIItem* two = nullptr;
    for (SelectUIItem* item : carousel->getItems())
        if (idOf(item->getData()) == 2) two = item;
    ASSERT_NE(two, nullptr);
    // 1.0 - 0.001 - 20 * 0.025 = 0.499.
    EXPECT_NEAR(two->getProgress(), 0.499f, 1e-4);
    EXPECT_NEAR(two->getPositionX(), 440 * 0.499f - 220, 0.05);
    EXPECT_TRUE(reported.empty());

    ended(1, 595, 270);
    frames(1);
    // Entry 2 is nearest but has already passed the centre, so the glide goes on in the same
    // direction to entry 3, a spacing of 0.25 behind it at 0.749.
    EXPECT_EQ(reported, std::vector<int>{3});
    // The glide never overshoots: entry 3 approaches the centre from the right.
    float last = 1.0f;
    while (carousel->getState() != SelectUI::State::Rest) {
        SelectUIItem* three = carousel->_getSelectedItem();
        // Entry 3 is looked up by its number, as the item nearest the centre need not be entry 3
        // yet. Starting from 0 makes the lower bound below fail if entry 3 is not on the track.
        float p = 0;
        for (SelectUIItem* item : carousel->getItems())
            if (idOf(item->getData()) == 3) p = item->getProgress();
        EXPECT_GE(p, 0.5f - 1e-6f);
        EXPECT_LE(p, last);
        last = p;
        ASSERT_NE(three, nullptr);
        frames(1);
    }
    EXPECT_EQ(idOf(carousel->getSelectedData()), 3);
    EXPECT_EQ(reported, std::vector<int>{3});
}

TEST_F(SelectUITest, APressWhileTheOtherArrowIsHeldDoesNothing) {
    SelectUI* carousel = make(5, 0);
    ASSERT_NE(carousel, nullptr);
    began(1, 595, 270);
    EXPECT_EQ(carousel->getState(), SelectUI::State::RightHeld);
    // Entry 0, which starts at 0.5. Four frames take it only to 0.399, well inside the track, so
    // the pointer still refers to the same entry at the end.
    SelectUIItem* centre = carousel->getItems()[1];
    EXPECT_NEAR(centre->getProgress(), 0.499f, 1e-6);
    began(2, 365, 270);  // no nudge, no change of direction
    EXPECT_EQ(carousel->getState(), SelectUI::State::RightHeld);
    EXPECT_NEAR(centre->getProgress(), 0.499f, 1e-6);
    frames(4);
    EXPECT_EQ(carousel->getState(), SelectUI::State::RightHeld);
    EXPECT_NEAR(centre->getProgress(), 0.499f - 4 * 0.025f, 1e-5);
}

TEST_F(SelectUITest, OneEntryFillsTheTrackAndEveryReleaseReportsIt) {
    SelectUI* carousel = make(1, 0);
    ASSERT_NE(carousel, nullptr);
    // The neighbours wrap round to the same entry, so one entry gives three items with the same
    // data.
    EXPECT_EQ(entries(carousel), (std::vector<int>{0, 0, 0}));
    tapRight();
    frames(1);
    settle(carousel);
    tapLeft();
    frames(1);
    settle(carousel);
    // One report for each release, even though the selected entry is 0 before and after.
    EXPECT_EQ(reported, (std::vector<int>{0, 0}));
    for (int id : entries(carousel)) EXPECT_EQ(id, 0);
}

TEST_F(SelectUITest, TwoEntriesAlternateAlongTheTrack) {
    SelectUI* carousel = make(2, 0);
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(entries(carousel), (std::vector<int>{1, 0, 1}));
    began(1, 365, 270);  // hold left: a new item comes in at the head
    frames(1);
    std::vector<int> ids = entries(carousel);
    // The press moves the front item from 0.25 to 0.251, which leaves room for another one 0.25
    // before it. The last item, near 0.776, has not left the track, so there are four.
    ASSERT_EQ(ids.size(), 4u);
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_NE(ids[i], ids[i - 1]);
}

TEST_F(SelectUITest, TheNearestItemIsSelectedAndTheLeftOneOnATie) {
    SelectUI* carousel = make(5, 2);
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(idOf(carousel->getSelectedData()), 2);
    // Entries 1 and 2 equally near the centre.
    for (SelectUIItem* item : carousel->getItems())
        item->updateProgress(item->getProgress() + 0.125f);
    EXPECT_EQ(idOf(carousel->getSelectedData()), 1);
}

TEST_F(SelectUITest, ALongScrollReusesPooledItems) {
    SelectUI* carousel = make(5, 0);
    ASSERT_NE(carousel, nullptr);
    began(1, 595, 270);
    frames(40);
    // Counts the nodes under the clipper, not just the items on the track. 40 frames move the
    // track by 1.0, its whole length, so items have left and entered by now; the next 400 frames
    // bring about 40 more entries past without adding a node.
    const size_t made = carousel->getClipper()->getChildrenCount();
    EXPECT_LE(made, 6u);
    frames(400);
    EXPECT_EQ(carousel->getClipper()->getChildrenCount(), made);
    expectPlaced(carousel);
}

TEST_F(SelectUITest, AnEmptyListIsNeverReadAndAnIndexOutsideTheListIsClamped) {
    SelectUI* empty = make(0, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getItems().empty());
    EXPECT_EQ(empty->getSelectedData(), nullptr);
    EXPECT_EQ(empty->_getSelectedItem(), nullptr);
    tapRight();
    frames(3);
    EXPECT_TRUE(reported.empty());
    // The empty carousel leaves the scene before another is built at the same place; the pointer
    // is not used after this.
    empty->removeFromParent();

    SelectUI* clamped = make(5, 7);
    ASSERT_NE(clamped, nullptr);
    // Index 7 becomes 4, the last entry, whose right neighbour wraps to 0.
    EXPECT_EQ(entries(clamped), (std::vector<int>{3, 4, 0}));
}

}  // namespace
