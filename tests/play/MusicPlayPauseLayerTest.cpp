/*
 * Taps the pause layer's buttons and compares the callbacks that ran with the expected ones.
 * Recording callbacks write a button's name to the fixture's log; take() and clicks() report what
 * has come in since their last call. The layer starts locked, so a test that expects a tap to
 * reach a callback must unlock it first.
 */
#include <gtest/gtest.h>

#include <string>

#include "library/Button.h"
#include "play/scene/MusicPlayPauseLayer.h"
#include "tests/library/WidgetFixture.h"

using namespace murex;

namespace {

// One button: its child name, the point where it must sit and is tapped, and the setter of its
// callback, so loops can treat all three alike.
struct ButtonCase {
    const char* name;
    float x, y;
    void (MusicPlayPauseLayer::*set)(MusicPlayPauseLayer::Callback);
};

// The order counts: the loops tap in it, and "retry retire close" is expected in it.
const ButtonCase BUTTONS[] = {
    {MusicPlayPauseLayer::RETRY_NAME, 605, 245, &MusicPlayPauseLayer::setOnRetryCallback},
    {MusicPlayPauseLayer::RETIRE_NAME, 355, 245, &MusicPlayPauseLayer::setOnRetireCallback},
    {MusicPlayPauseLayer::CLOSE_NAME, 890, 315, &MusicPlayPauseLayer::setOnCloseCallback},
};

class MusicPlayPauseLayerTest : public libtest::WidgetTest {
public:
    // As the play scene shows it: at (0, 0) once slid in, with all three reports recorded.
    MusicPlayPauseLayer* makeLayer() {
        MusicPlayPauseLayer* layer = MusicPlayPauseLayer::create();
        // Not an ASSERT, which returns without a value and so cannot stand in a function that
        // returns a pointer.
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer, 6);
        for (const ButtonCase& b : BUTTONS) {
            // Captured by value, because the callback runs after this pass of the loop and its
            // string are gone.
            const std::string name = b.name;
            (layer->*b.set)([this, name] { log.push_back(name); });
        }
        return layer;
    }
};

TEST_F(MusicPlayPauseLayerTest, AFrameAndThreeButtonsWhereThePicturesAre) {
    MusicPlayPauseLayer* layer = makeLayer();
    engine::Node* frame = layer->getChildByName(MusicPlayPauseLayer::FRAME_NAME);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getPosition(), engine::Vec2(480, 270));
    for (const ButtonCase& b : BUTTONS) {
        // The cast gives null for a missing child and for one of another type, so one check covers
        // both.
        auto* button = dynamic_cast<vexelLib::Button*>(layer->getChildByName(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->getPosition(), engine::Vec2(b.x, b.y)) << b.name;
        EXPECT_EQ(button->getPressedSprite(), nullptr) << b.name;
    }
}

TEST_F(MusicPlayPauseLayerTest, WhileLockedATapOnlyClicksAndIsNotRemembered) {
    MusicPlayPauseLayer* layer = makeLayer();
    EXPECT_TRUE(layer->getLockTouch()) << "locked from init";
    // Drops the clicks counted so far, so that the next reading is of these three taps alone.
    clicks();
    for (const ButtonCase& b : BUTTONS) tap(b.x, b.y);
    EXPECT_EQ(take(), "");
    EXPECT_EQ(clicks(), 3);
    layer->setLockTouch(false);
    // Gives a remembered tap two frames to show up after the unlocking.
    frames(2);
    EXPECT_EQ(take(), "") << "a tap made while locked came back";
    for (const ButtonCase& b : BUTTONS) tap(b.x, b.y);
    EXPECT_EQ(take(), "retry retire close");
    EXPECT_EQ(clicks(), 3);
}

// The second tap of a quick double tap on close falls in the closing slide, which the scene
// starts by locking the layer.
TEST_F(MusicPlayPauseLayerTest, TheLayerNeitherHidesNorLocksItself) {
    MusicPlayPauseLayer* layer = makeLayer();
    layer->setLockTouch(false);
    // Replaces the recording callback with one that also locks, as the scene does. The first tap
    // locks the layer, so the second adds no other "close".
    layer->setOnCloseCallback([this, layer] {
        log.push_back("close");
        layer->setLockTouch(true);
    });
    tap(890, 315);
    tap(890, 315);
    EXPECT_EQ(take(), "close");
    EXPECT_TRUE(layer->isVisible());
    layer->setLockTouch(false);
    tap(605, 245);
    tap(605, 245);
    EXPECT_EQ(take(), "retry retry");
}

TEST_F(MusicPlayPauseLayerTest, AButtonWithoutACallbackDoesNothing) {
    // Made without makeLayer(), so no callback is set and the taps below meet empty ones.
    MusicPlayPauseLayer* layer = MusicPlayPauseLayer::create();
    scene->addChild(layer);
    layer->setLockTouch(false);
    for (const ButtonCase& b : BUTTONS) tap(b.x, b.y);
    layer->setOnRetireCallback([this] { log.push_back("retire"); });
    EXPECT_TRUE(static_cast<bool>(layer->getOnRetireCallback()));
    EXPECT_FALSE(static_cast<bool>(layer->getOnRetryCallback()));
    layer->getOnRetireCallback()();
    EXPECT_EQ(take(), "retire");
    layer->setOnRetireCallback(nullptr);
    tap(355, 245);
    EXPECT_EQ(take(), "");
}

TEST_F(MusicPlayPauseLayerTest, HiddenItTakesNoTap) {
    MusicPlayPauseLayer* layer = makeLayer();
    // Unlocked, so that only the hiding can keep the log empty.
    layer->setLockTouch(false);
    layer->setVisible(false);
    for (const ButtonCase& b : BUTTONS) tap(b.x, b.y);
    EXPECT_EQ(take(), "");
}

}  // namespace
