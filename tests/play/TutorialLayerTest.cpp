/*
 * Walks a two-page tutorial from its first page to its removal, with taps timed just before and
 * just after each limit. A page accepts a tap only after a second, and turning or closing then
 * slides for half a second. The fixture watches from outside: a listener on the scene counts the
 * touches the layer lets through, and the close callback writes to the log that take() reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/TouchUtil.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Texture2D.h"
#include "play/scene/TutorialLayer.h"
#include "tests/library/WidgetFixture.h"

using namespace murex;

namespace {

class TutorialLayerTest : public libtest::WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        // The play field beneath, as the play scene forwards touches to the touch tracker.
        vexelLib::TouchUtil::addEventListenerTouchAllAtOneceAllArea(
            scene,
            [this](const std::vector<engine::Touch*>& touches) {
                beneath += static_cast<int>(touches.size());
            },
            nullptr, nullptr, nullptr);
    }

    TutorialLayer* showTutorial() {
        layer = TutorialLayer::create();
        EXPECT_NE(layer, nullptr);
        // The layer leaves its parent when it closes, and the tests still read it afterwards. This
        // extra reference keeps it alive until TearDown releases it.
        layer->retain();
        scene->addChild(layer, 8);
        layer->setOnCloseCallback([this] {
            log.push_back("closed");
            EXPECT_NE(layer->getParent(), nullptr) << "removed before the callback";
        });
        layer->show(false);
        return layer;
    }
    void TearDown() override {
        if (layer) layer->release();
        WidgetTest::TearDown();
    }
    engine::Sprite* page(int i) const { return layer->getPageSprites()[i]; }

    TutorialLayer* layer = nullptr;
    int beneath = 0;
};

TEST_F(TutorialLayerTest, TwoImagePagesOverTheWholeScreen) {
    showTutorial();
    ASSERT_EQ(TutorialLayer::TUTORIAL_IMAGES,
              (std::vector<std::string>{"Tutorial/1.png", "Tutorial/2.png"}));
    ASSERT_EQ(layer->getPageSprites().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(page(i)->getTexture(), nullptr) << "an image file, not a frame";
        EXPECT_EQ(page(i)->getContentSize().width, 960);
    }
    EXPECT_EQ(layer->getContentSize().width, 960);
    EXPECT_EQ(layer->getContentSize().height, 540);
    EXPECT_TRUE(page(0)->isVisible());
    EXPECT_EQ(page(0)->getPosition(), engine::Vec2(480, 270));
    EXPECT_FALSE(page(1)->isVisible());
}

TEST_F(TutorialLayerTest, ATapTurnsThePageAndTheNextTapClosesOnlyAfterEachWait) {
    showTutorial();
    seconds(0.95);
    tap(480, 270);
    EXPECT_FALSE(page(1)->isVisible()) << "a tap in the first second";
    EXPECT_EQ(beneath, 1) << "nothing swallows during the wait";
    seconds(0.1);
    // Reading the count also restarts it, so this drops earlier clicks. The check after the
    // closing tap relies on the same thing: 1 there means the ignored tap in between made no
    // click.
    clicks();
    tap(480, 270);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(beneath, 1) << "the page swallows the tap";
    EXPECT_TRUE(page(1)->isVisible());
    // The new page starts one screen width to the right: 480 + 960 = 1440.
    EXPECT_EQ(page(1)->getPosition(), engine::Vec2(1440, 270));
    seconds(0.3);
    EXPECT_GT(page(1)->getPositionX(), 480);
    EXPECT_LT(page(1)->getPositionX(), 1440);
    EXPECT_EQ(page(0)->getPosition(), engine::Vec2(480, 270)) << "page 1 stays";
    seconds(0.25);
    EXPECT_EQ(page(1)->getPosition(), engine::Vec2(480, 270));

    // Still within a second of the first tap.
    tap(480, 270);
    EXPECT_EQ(take(), "");
    EXPECT_EQ(page(1)->getPosition(), engine::Vec2(480, 270));
    // 0.55 s have gone by since the accepted tap; 0.5 s more makes 1.05 s, just past the wait.
    seconds(0.5);
    tap(480, 270);
    EXPECT_EQ(clicks(), 1);
    seconds(0.45);
    EXPECT_EQ(take(), "");
    seconds(0.1);
    EXPECT_EQ(take(), "closed");
    // Both pages end one screen width to the left: 480 - 960 = -480.
    EXPECT_EQ(page(0)->getPositionX(), -480);
    EXPECT_EQ(page(1)->getPositionX(), -480);
    EXPECT_EQ(layer->getParent(), nullptr);
    // Gone: touches reach the field again.
    const int before = beneath;
    // Compared with a fresh reading, so the result does not depend on how many earlier taps got
    // through.
    tap(480, 270);
    EXPECT_EQ(beneath, before + 1);
}

TEST_F(TutorialLayerTest, ATouchReleasedOutsideTheScreenDoesNotTurnThePage) {
    showTutorial();
    seconds(1.05);
    began(1, 480, 270);
    // x = 1000 lies beyond the 960 wide screen, so the touch starts on the page but ends off it.
    moved(1, 1000, 270);
    ended(1, 1000, 270);
    EXPECT_FALSE(page(1)->isVisible());
    tap(200, 100);
    EXPECT_TRUE(page(1)->isVisible());
}

TEST_F(TutorialLayerTest, ClosingWithoutACallbackStillRemovesTheLayer) {
    showTutorial();
    // Replaces the callback set by showTutorial, which is why the log stays empty below.
    layer->setOnCloseCallback(nullptr);
    seconds(1.05);
    tap(480, 270);
    seconds(1.05);
    tap(480, 270);
    seconds(0.6);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(take(), "");
}

}  // namespace
