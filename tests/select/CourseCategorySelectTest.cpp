// The course category carousel on the running song-selection scene of the demo pack (course
// versions 1 to 3), driven by touches on its arrows and by frames of the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/GlobalVariables.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/nodes/ClippingRectangleNode.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "select/widgets/CourseCategoryItem.h"
#include "select/widgets/CourseCategorySelect.h"
#include "tests/select/PopupFixture.h"

using murex::CourseCategoryData;
using murex::CourseCategoryItem;
using murex::CourseCategorySelect;
using murex::GlobalVariables;

namespace {

// Where the scene puts the carousel: from the centre-top, (0, -35).
constexpr float CAROUSEL_X = 480, CAROUSEL_Y = 505;
constexpr float LEFT_X = CAROUSEL_X - 115, RIGHT_X = CAROUSEL_X + 115;
// Enough frames for any snap to come to rest.
constexpr int SETTLE = 40;

class CourseCategorySelectTest : public selecttest::PopupTest {
protected:
    // stored: the chosen category before the carousel is made; 0 leaves the default.
    CourseCategorySelect* makeCarousel(int stored = 0) {
        enterSongSelection();
        view->setMultipleTouchEnabled(true);
        if (stored) GlobalVariables::getInstance()->setCourseFilterCategoryType(stored);
        carousel = CourseCategorySelect::create();
        if (!carousel) return nullptr;
        carousel->setPosition(CAROUSEL_X, CAROUSEL_Y);
        carousel->setOnChanged([this](CourseCategoryData* category) {
            changes.push_back(category ? category->categoryType : -1);
        });
        scene->addChild(carousel, 8);
        frames(1);
        return carousel;
    }

    // One touch script step: an action, then that many frames. Actions: r / l press the
    // right / left arrow with finger 1, R / L release it there, o slides finger 1 off the
    // arrow (down the screen), x lets it go there, p / P press and release the left arrow
    // with finger 2, '.' nothing.
    struct Step {
        char action;
        int frames;
    };
    void run(const std::vector<Step>& script) {
        float heldX = RIGHT_X;
        for (const Step& step : script) {
            switch (step.action) {
                case 'r':
                    heldX = RIGHT_X;
                    began(1, heldX, CAROUSEL_Y);
                    break;
                case 'l':
                    heldX = LEFT_X;
                    began(1, heldX, CAROUSEL_Y);
                    break;
                case 'R':
                case 'L':
                    ended(1, heldX, CAROUSEL_Y);
                    break;
                case 'o':
                    moved(1, heldX, CAROUSEL_Y - 200);
                    break;
                case 'x':
                    ended(1, heldX, CAROUSEL_Y - 200);
                    break;
                case 'p':
                    began(2, LEFT_X, CAROUSEL_Y);
                    break;
                case 'P':
                    ended(2, LEFT_X, CAROUSEL_Y);
                    break;
                default:
                    break;
            }
            frames(step.frames);
        }
    }

    int centre() const {
        CourseCategoryData* category = carousel->getCourseCategoryData();
        return category ? category->categoryType : 0;
    }
    // The card nearest the centre and its neighbours, by band position.
    CourseCategoryItem* cardAt(float progress) const {
        CourseCategoryItem* best = nullptr;
        for (CourseCategoryItem* item : carousel->getVisibleItems())
            if (!best || std::fabs(item->getProgress() - progress) <
                             std::fabs(best->getProgress() - progress))
                best = item;
        return best;
    }
    static std::string frameOf(CourseCategoryItem* card) {
        engine::SpriteFrame* frame = card->getSprite()->getSpriteFrame();
        return frame ? frame->getName() : "none";
    }

    CourseCategorySelect* carousel = nullptr;
    std::vector<int> changes;
};

TEST_F(CourseCategorySelectTest, TouchScriptsEndOnTheCardTheArithmeticGives) {
    // From version 1 of 3. The centre card starts at 0.5 and its neighbours 0.25 apart; a
    // press nudges the band by 0.001 and every held frame moves it 0.025; the release snaps
    // to the first card beyond the centre in the direction of travel.
    const struct {
        const char* name;
        std::vector<Step> script;
        int endsOn;
        std::vector<int> reported;
    } cases[] = {
        {"tap right: the next version", {{'r', 0}, {'R', SETTLE}}, 2, {2}},
        {"tap left from 1: the newest", {{'l', 0}, {'L', SETTLE}}, 3, {3}},
        {"two taps right", {{'r', 0}, {'R', SETTLE}, {'r', 0}, {'R', SETTLE}}, 3, {2, 3}},
        // 0.001 + 9 x 0.025 = 0.226: the next card is still beyond the centre.
        {"hold right 9 frames", {{'r', 9}, {'R', SETTLE}}, 2, {2}},
        // 0.251: the next card has passed the centre, so the one after it comes in.
        {"hold right 10 frames", {{'r', 10}, {'R', SETTLE}}, 3, {3}},
        {"hold right 20 frames: round the ring", {{'r', 20}, {'R', SETTLE}}, 1, {1}},
        {"hold left 10 frames", {{'l', 10}, {'L', SETTLE}}, 2, {2}},
        {"hold left 19 frames", {{'l', 19}, {'L', SETTLE}}, 2, {2}},
        {"hold left 20 frames", {{'l', 20}, {'L', SETTLE}}, 1, {1}},
        // Sliding off the arrow ends the hold where the finger lets go.
        {"slide off the right arrow", {{'r', 3}, {'o', 5}, {'x', SETTLE}}, 2, {2}},
        {"slide off after 12 frames", {{'r', 3}, {'o', 9}, {'x', SETTLE}}, 3, {3}},
        // The other arrow, pressed and let go while one is held, does nothing.
        {"left pressed during a right hold", {{'r', 3}, {'p', 0}, {'P', 3}, {'R', SETTLE}}, 2, {2}},
        // A second tap while the first snap has not yet come near the centre lands on the
        // same card; after 8 frames of snapping it is within the nudge and moves on.
        {"second tap 3 frames after the first",
         {{'r', 0}, {'R', 3}, {'r', 0}, {'R', SETTLE}},
         2,
         {2, 2}},
        {"second tap 9 frames after the first",
         {{'r', 0}, {'R', 9}, {'r', 0}, {'R', SETTLE}},
         3,
         {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changes.clear();
        ASSERT_NE(makeCarousel(1), nullptr);
        ASSERT_EQ(centre(), 1);
        run(c.script);
        EXPECT_EQ(centre(), c.endsOn);
        EXPECT_EQ(changes, c.reported);
        EXPECT_EQ(carousel->getState(), CourseCategorySelect::Idle);
        EXPECT_FALSE(carousel->isHolding());
        // At rest the chosen card is in the middle, full size.
        CourseCategoryItem* middle = cardAt(0.5f);
        EXPECT_NEAR(middle->getPositionX(), 0, 0.01);
        EXPECT_NEAR(middle->getScale(), 1, 1e-4);
        EXPECT_EQ(frameOf(middle),
                  "music_select_category_version_" + std::to_string(c.endsOn) + ".png");
    }
}

TEST_F(CourseCategorySelectTest,
       HoldingScrollsElevenUnitsAFrameAndTheReleaseSnapsAFifthThenHalves) {
    ASSERT_NE(makeCarousel(1), nullptr);
    CourseCategoryItem* first = cardAt(0.5f);
    CourseCategoryItem* second = cardAt(0.75f);
    EXPECT_FLOAT_EQ(second->getPositionX(), 110);
    EXPECT_FLOAT_EQ(second->getScale(), 0.75f);
    EXPECT_EQ(second->getOpacity(), 191);

    began(1, RIGHT_X, CAROUSEL_Y);
    EXPECT_EQ(carousel->getState(), CourseCategorySelect::ScrollLeft);
    EXPECT_NEAR(first->getPositionX(), -0.44, 1e-3);  // the nudge
    float x = first->getPositionX();
    for (int frame = 0; frame < 4; ++frame) {
        frames(1);
        EXPECT_NEAR(first->getPositionX() - x, -11, 1e-3);
        x = first->getPositionX();
    }
    EXPECT_TRUE(changes.empty());

    // Let go after 4 frames: the band stands at 0.101 off; the next card (at 0.649) comes in.
    ended(1, RIGHT_X, CAROUSEL_Y);
    EXPECT_EQ(carousel->getState(), CourseCategorySelect::ReleaseLeft);
    frames(1);
    EXPECT_EQ(carousel->getState(), CourseCategorySelect::Snapping);
    EXPECT_EQ(changes, std::vector<int>{2}) << "reported before the cards rest";
    EXPECT_NEAR(second->getProgress(), 0.649f - 0.2f * 0.149f, 1e-5);
    EXPECT_NEAR(carousel->getSnapRemainder(), -0.149f * 0.8f, 1e-5);

    // Then half of what is left per frame, until less than 0.00001 is left: 0.1192 / 2^13
    // is still above it, / 2^14 below.
    for (int frame = 1; frame <= 13; ++frame) {
        frames(1);
        EXPECT_EQ(carousel->getState(), CourseCategorySelect::Snapping) << frame;
        EXPECT_NEAR(carousel->getSnapRemainder(), -0.1192 / std::pow(2.0, frame), 1e-6);
    }
    frames(1);
    EXPECT_EQ(carousel->getState(), CourseCategorySelect::Idle);
    EXPECT_NEAR(second->getProgress(), 0.5f, 1e-5);
    EXPECT_EQ(centre(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
    // Its opacity is the integer part of its scale x 255, just under 1.
    EXPECT_GE(second->getOpacity(), 254);
}

TEST_F(CourseCategorySelectTest, CardsLeavingTheBandAreReusedAndTheRingWraps) {
    ASSERT_NE(makeCarousel(2), nullptr);
    // The band starts with the centre card and one neighbour each side, wrapping round.
    ASSERT_EQ(carousel->getVisibleItems().size(), 3u);
    EXPECT_EQ(frameOf(cardAt(0.25f)), "music_select_category_version_1.png");
    EXPECT_EQ(frameOf(cardAt(0.5f)), "music_select_category_version_2.png");
    EXPECT_EQ(frameOf(cardAt(0.75f)), "music_select_category_version_3.png");

    run({{'l', 200}, {'L', SETTLE}});
    // 200 frames move the band by 5.001, just over 20 cards: the 21st card back from version
    // 2, round a ring of 3, is version 2 again.
    EXPECT_EQ(centre(), 2);
    const size_t made = carousel->getClipper()->getChildren().size();
    EXPECT_LE(made, 6u);
    EXPECT_EQ(carousel->getVisibleItems().size() + carousel->getPoolSize(), made);
    for (CourseCategoryItem* item : carousel->getVisibleItems()) {
        EXPECT_TRUE(item->isVisible());
        EXPECT_GE(item->getProgress(), -0.03f);
        EXPECT_LE(item->getProgress(), 1.03f);
    }
}

TEST_F(CourseCategorySelectTest, WithASingleVersionTheRingShowsCopiesOfItsCard) {
    writeMaster("DELETE FROM course WHERE version > 1;");
    ASSERT_NE(makeCarousel(), nullptr);
    ASSERT_EQ(carousel->getCategories().size(), 1u);
    for (CourseCategoryItem* item : carousel->getVisibleItems())
        EXPECT_EQ(frameOf(item), "music_select_category_version_1.png");
    run({{'r', 0}, {'R', SETTLE}, {'l', 30}, {'L', SETTLE}});
    EXPECT_EQ(centre(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1, 1}));
}

TEST_F(CourseCategorySelectTest, ItStartsOnTheStoredCategoryTheNewestByDefault) {
    ASSERT_NE(makeCarousel(), nullptr);
    EXPECT_EQ(GlobalVariables::getInstance()->getCourseFilterCategoryType(), 3);
    EXPECT_EQ(centre(), 3);
    ASSERT_EQ(carousel->getCategories().size(), 3u);
    EXPECT_EQ(carousel->getCategories()[0].imageName, "music_select_category_version_1.png");
}

TEST_F(CourseCategorySelectTest, AStoredCategoryThatNoLongerExistsFallsBackToTheFirst) {
    ASSERT_NE(makeCarousel(7), nullptr);
    EXPECT_EQ(centre(), 1);
    EXPECT_EQ(frameOf(cardAt(0.5f)), "music_select_category_version_1.png");
    EXPECT_EQ(frameOf(cardAt(0.25f)), "music_select_category_version_3.png");
    EXPECT_EQ(frameOf(cardAt(0.75f)), "music_select_category_version_2.png");
    EXPECT_EQ(GlobalVariables::getInstance()->getCourseFilterCategoryType(), 1)
        << "what the course list filters by matches the card";

    run({{'l', 0}, {'L', SETTLE}, {'r', 0}, {'R', SETTLE}});
    EXPECT_EQ(changes, (std::vector<int>{3, 1})) << "never a category without data";
}

TEST_F(CourseCategorySelectTest, WithoutAnyCourseNothingIsScheduledAndTheArrowsDoNothing) {
    writeMaster("DELETE FROM course;");
    ASSERT_NE(makeCarousel(), nullptr);
    EXPECT_TRUE(carousel->getCategories().empty());
    EXPECT_FALSE(director->getScheduler()->isUpdateScheduled(carousel));
    EXPECT_EQ(carousel->getCourseCategoryData(), nullptr);
    ASSERT_EQ(carousel->getVisibleItems().size(), 1u);
    EXPECT_EQ(frameOf(carousel->getVisibleItems().front()), "music_select_category_version_1.png");

    run({{'r', 0}, {'R', SETTLE}, {'l', 20}, {'L', SETTLE}, {'r', 5}, {'o', 5}, {'x', SETTLE}});
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(carousel->getState(), CourseCategorySelect::Idle);
    EXPECT_EQ(carousel->getVisibleItems().size(), 1u);
    EXPECT_FLOAT_EQ(carousel->getVisibleItems().front()->getProgress(), 0.5f);
}

}  // namespace
