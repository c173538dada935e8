/*
 * Plays scripted touches on buttons and compares what the callbacks and the click sound leave
 * behind with a short expected text. A button placed at (480, 270) gets callbacks that append
 * words to the fixture's log; the touch helpers then drive it, and heard() turns log and click
 * count into one string and empties both. Because that state is shared, a check has to read it
 * before the next touches, or earlier words leak into the next result. Other tests look at the
 * sprite's colour, the pressed picture, the touch area's size and the button's lifetime instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "library/Button.h"
#include "library/ButtonBase.h"
#include "library/TouchUtil.h"
#include "platform/engine/nodes/Sprite.h"
#include "tests/library/LibraryTestSupport.h"

using vexelLib::Button;
using vexelLib::ButtonBase;
using vexelLib::TouchUtil;

namespace {

// "common_yes_button.png" is 200 x 80: at (480, 270) the picture spans 380..580 x 230..310
// and the touch area 375..585 x 225..315.
const char* NORMAL = "common_yes_button.png";
// Serves both as the pressed picture and as a replacement texture.
const char* PRESSED = "common_no_button.png";
const engine::Color3B GREY(170, 170, 170);
const engine::Color3B WHITE(255, 255, 255);

// The base alone, without Button's overrides of the look.
class BareButton : public ButtonBase {
public:
    // The result is autoreleased, so a parent has to take it before the pool is next drained;
    // place() does that by adding it to the scene.
    static BareButton* create(engine::Sprite* sprite) {
        auto* button = new BareButton();
        button->init(sprite, true, true);
        button->autorelease();
        return button;
    }
};

class ButtonTest : public libtest::DemoPackTest {
protected:
    // A button at (480, 270) on the scene whose callbacks write to the log.
    template <class B>
    B* place(B* button) {
        // The template hands back the same pointer type it was given, so a BareButton and a Button
        // share this wiring without a cast.
        button->setPosition(480, 270);
        scene->addChild(button);
        button->setOnTouchBegin([this] { log.push_back("begin"); });
        button->setOnTouchEnd([this] { log.push_back("end"); });
        button->setOnTouchCancel([this] { log.push_back("cancel"); });
        return button;
    }
    // By default there is no pressed picture, so a press shows as a grey tint, and the touch is
    // kept from listeners behind.
    Button* button(const std::string& pressed = "", bool swallow = true) {
        return place(Button::create(NORMAL, pressed, swallow));
    }
    // The log with the click effects, as "click", in the order heard.
    std::string heard() {
        // Clicks are counted apart from the log, so they are appended after the callback words:
        // "begin end" plus one click reads "begin end click". The text therefore shows how many
        // clicks there were, not where they fell between the callbacks.
        std::string out = take();
        const int n = clicks();
        for (int i = 0; i < n; ++i) out += (out.empty() ? "" : " ") + std::string("click");
        return out;
    }
};

TEST_F(ButtonTest, GeometryAfterInit) {
    Button* b = button();
    EXPECT_EQ(b->getContentSize(), engine::Size(200, 80));
    // The anchor is (0, 0) although the picture is centred on the button's position, so the
    // position marks the middle of the picture and not its lower left corner.
    EXPECT_EQ(b->getAnchorPoint(), engine::Vec2(0, 0));
    // The area adds 5 units on each side: 200 + 2 * 5 = 210 and 80 + 2 * 5 = 90.
    EXPECT_EQ(b->getTouchArea()->getContentSize(), engine::Size(210, 90));
    EXPECT_EQ(TouchUtil::getGlobalBoundingRect(b->getTouchArea()), engine::Rect(375, 225, 210, 90));
    EXPECT_TRUE(b->isCascadeColorEnabled());
    EXPECT_TRUE(b->getIsPlaySound());
    EXPECT_FALSE(b->getLockTouch());
}

// The touches run against the fixture passed in, after a button has been placed; the expected text
// is in the form heard() returns.
struct Script {
    const char* name;
    std::function<void(libtest::LibraryTest&)> touches;
    const char* expected;
};

TEST_F(ButtonTest, TapsAndNonTaps) {
    using T = libtest::LibraryTest;
    const std::vector<Script> cases = {
        {"a tap",
         [](T& t) {
             t.began(1, 480, 270);
             t.ended(1, 485, 275);
         },
         "begin end click"},
        {"moves within 20 units stay a tap",
         [](T& t) {
             t.began(1, 480, 270);
             // The distance is measured in a straight line: 15 across and 12 up is about 19.2,
             // still within 20.
             t.moved(1, 495, 282);
             t.ended(1, 480, 270);
         },
         "begin end click"},
        {"exactly 20 units away is still a tap",
         [](T& t) {
             t.began(1, 480, 270);
             t.moved(1, 500, 270);
             t.ended(1, 500, 270);
         },
         "begin end click"},
        {"seen 21 units away once: a cancel, even back at the start",
         [](T& t) {
             t.began(1, 480, 270);
             // One move seen beyond the limit settles the outcome, so coming back to the starting
             // point does not turn the press into a tap again.
             t.moved(1, 501, 270);
             t.moved(1, 480, 270);
             t.ended(1, 480, 270);
         },
         "begin cancel"},
        {"ending more than 20 away without a move",
         [](T& t) {
             t.began(1, 480, 270);
             // At y = 291 the finger is still inside the area, which reaches 315, so it is the
             // distance of 21 that cancels here.
             t.ended(1, 480, 291);
         },
         "begin cancel"},
        {"far moves outside the area go unseen",
         [](T& t) {
             t.began(1, 560, 270);
             // 700 lies beyond the area's right edge at 585, so this move is not measured although
             // it is 140 away. The lift at 570 is 10 from the start and counts as a tap.
             t.moved(1, 700, 270);
             t.ended(1, 570, 270);
         },
         "begin end click"},
        {"lifted outside the area",
         [](T& t) {
             t.began(1, 570, 270);
             // 590 is exactly 20 from the start, which the distance limit would allow; leaving the
             // area at 585 is what cancels.
             t.ended(1, 590, 270);
         },
         "begin cancel"},
        {"a system cancel",
         [](T& t) {
             t.began(1, 480, 270);
             t.cancelled(1, 480, 270);
         },
         "begin cancel"},
        {"5 units beyond the picture presses it",
         [](T& t) {
             // This is the area's top right corner, so points on the edge count as inside.
             t.began(1, 585, 315);
             t.ended(1, 585, 315);
         },
         "begin end click"},
        {"6 units beyond does not",
         [](T& t) {
             t.began(1, 586, 270);
             t.ended(1, 586, 270);
         },
         ""},
        {"a second finger restarts the press",
         [](T& t) {
             t.began(1, 400, 270);
             t.moved(1, 430, 270);
             // The second touch-down logs another "begin" and becomes the new starting point. The
             // lift at 565 is 5 away from 560; measured from the first finger's 400 it would be
             // 165 and a cancel.
             t.began(2, 560, 270);
             t.ended(2, 565, 270);
         },
         "begin begin end click"},
    };
    for (const Script& c : cases) {
        fresh();
        // The count is read and dropped here so that a click left from before cannot show up in
        // this case's text.
        clicks();
        button();
        c.touches(*this);
        EXPECT_EQ(heard(), c.expected) << c.name;
    }
}

TEST_F(ButtonTest, TouchAreaSizes) {
    Button* b = button();
    // The extra size is a total shared by both sides: 200 + 40 and 80 + 40 give an area of
    // 360..600 x 210..330.
    b->setExtraTouchAreaSize(40);
    began(1, 600, 330);  // 20 beyond the right and top edges
    ended(1, 600, 330);
    EXPECT_EQ(heard(), "begin end click");
    began(1, 601, 270);
    ended(1, 601, 270);
    EXPECT_EQ(heard(), "");
    // This sets the size itself and not a margin, so the area shrinks to 470..490 x 260..280. A
    // touch at 500 then misses although it is on the picture.
    b->setTouchAreaSize(20, 20);
    began(1, 500, 270);
    ended(1, 500, 270);
    EXPECT_EQ(heard(), "");
    began(1, 489, 279);
    ended(1, 489, 279);
    EXPECT_EQ(heard(), "begin end click");
    // A size set by hand survives a change of texture; it is not worked out again from the new
    // picture.
    b->setTexture(PRESSED);
    EXPECT_EQ(b->getTouchArea()->getContentSize(), engine::Size(20, 20));
}

TEST_F(ButtonTest, WithoutSoundATapOnlyCallsBack) {
    button()->setIsPlaySound(false);
    began(1, 480, 270);
    ended(1, 480, 270);
    EXPECT_EQ(heard(), "begin end");
}

TEST_F(ButtonTest, ALockedButtonStillSwallows) {
    engine::Node* behind = box(scene, 0, 0, 960, 540);
    // The closing false keeps this listener from swallowing. It covers the whole screen behind the
    // button, so an empty log below means the locked button both ignored the touch and held it
    // back.
    TouchUtil::addEventListenerTouchOneByOne(
        behind, TouchUtil::PlainCallback([this] { log.push_back("behind"); }), {}, {}, {}, false);
    Button* b = button();
    b->setLockTouch(true);
    began(1, 480, 270);
    ended(1, 480, 270);
    EXPECT_EQ(heard(), "");
    EXPECT_EQ(b->getSprite()->getDisplayedColor(), WHITE);

    // Locked between touch-down and touch-up: the pressed look stays.
    b->setLockTouch(false);
    began(1, 480, 270);
    // With the lock set in between, the release is ignored, so neither the end callback nor the
    // return to white takes place. The grey stays until a complete tap after unlocking.
    b->setLockTouch(true);
    ended(1, 480, 270);
    EXPECT_EQ(heard(), "begin");
    EXPECT_EQ(b->getSprite()->getColor(), GREY);
    b->setLockTouch(false);
    began(1, 480, 270);
    ended(1, 480, 270);
    EXPECT_EQ(b->getSprite()->getColor(), WHITE);

    // Without swallowing, the listener behind hears it.
    fresh();
    // fresh() replaced the scene and emptied the log, so the listener behind has to be set up
    // again.
    behind = box(scene, 0, 0, 960, 540);
    TouchUtil::addEventListenerTouchOneByOne(
        behind, TouchUtil::PlainCallback([this] { log.push_back("behind"); }), {}, {}, {}, false);
    button("", false)->setLockTouch(true);
    began(1, 480, 270);
    EXPECT_EQ(take(), "behind");
}

TEST_F(ButtonTest, HiddenButtonsDoNotReactAndScaledParentsDoNotMoveTheArea) {
    struct Case {
        const char* name;
        std::function<void(Button*, engine::Node*)> setup;
        engine::Vec2 touch;
        const char* expected;
    };
    // With a scale of 3 the button's picture is drawn over 180..780, so a touch at 700 falls on it
    // but outside the unscaled area of 375..585, and nothing is logged.
    const std::vector<Case> cases = {
        {"hidden button", [](Button* b, engine::Node*) { b->setVisible(false); }, {480, 270}, ""},
        {"hidden parent", [](Button*, engine::Node* p) { p->setVisible(false); }, {480, 270}, ""},
        {"scaled parent keeps the unscaled area",
         [](Button*, engine::Node* p) { p->setScale(2); },
         {480, 270},
         "begin end click"},
        {"scaled parent: the drawn picture beyond the area does not count",
         [](Button*, engine::Node* p) { p->setScale(2); },
         {700, 270},
         ""},
        {"a scaled button keeps its unscaled area",
         [](Button* b, engine::Node*) { b->setScale(3); },
         {700, 270},
         ""},
    };
    for (const Case& c : cases) {
        fresh();
        clicks();
        engine::Node* parent = box(scene, 0, 0, 0, 0);
        // place() would add the button straight to the scene, but here it has to hang under the
        // parent that a case hides or scales. No cancel callback is set, so a cancelled press
        // would read as a bare "begin".
        Button* b = Button::create(NORMAL, "", true);
        b->setPosition(480, 270);
        parent->addChild(b);
        b->setOnTouchBegin([this] { log.push_back("begin"); });
        b->setOnTouchEnd([this] { log.push_back("end"); });
        c.setup(b, parent);
        began(1, c.touch.x, c.touch.y);
        ended(1, c.touch.x, c.touch.y);
        EXPECT_EQ(heard(), c.expected) << c.name;
    }
}

TEST_F(ButtonTest, PlainButtonGreysItsSprite) {
    Button* b = button();
    engine::Sprite* sprite = b->getSprite();
    // A colour that is neither grey nor white shows that the release sets white and does not
    // restore what was there.
    sprite->setColor({10, 200, 30});
    began(1, 480, 270);
    EXPECT_EQ(sprite->getColor(), GREY);
    EXPECT_EQ(b->getColor(), WHITE);
    ended(1, 480, 270);
    EXPECT_EQ(sprite->getColor(), WHITE);  // the owner's colour is gone
}

TEST_F(ButtonTest, PressedPictureShowsOverTheUnchangedNormalOne) {
    Button* b = button(PRESSED);
    engine::Sprite* pressed = b->getPressedSprite();
    ASSERT_NE(pressed, nullptr);
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_EQ(b->getChildren().back(), pressed);  // added after the touch area
    began(1, 480, 270);
    EXPECT_TRUE(pressed->isVisible());
    // With a pressed picture the normal sprite is neither tinted nor hidden; the other one is
    // simply shown on top.
    EXPECT_EQ(b->getSprite()->getColor(), WHITE);
    EXPECT_TRUE(b->getSprite()->isVisible());
    // 30 units up is beyond the tap limit yet inside the area, so this press ends as a cancel,
    // which has to hide the pressed picture just as a tap does.
    moved(1, 480, 300);
    ended(1, 480, 300);
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_EQ(heard(), "begin cancel");
}

TEST_F(ButtonTest, TheBaseGreysTheWholeButton) {
    BareButton* b = place(BareButton::create(engine::Sprite::createWithSpriteFrameName(NORMAL)));
    // This child is unknown to the button's own code. It turns grey because the base tints the
    // button node and the colour cascades to the children.
    engine::Node* extra = engine::Node::create();
    b->addChild(extra);
    began(1, 480, 270);
    EXPECT_EQ(b->getColor(), GREY);
    EXPECT_EQ(b->getSprite()->getDisplayedColor(), GREY);
    EXPECT_EQ(extra->getDisplayedColor(), GREY);
    ended(1, 480, 270);
    EXPECT_EQ(b->getSprite()->getDisplayedColor(), WHITE);
    EXPECT_EQ(heard(), "begin end click");
}

TEST_F(ButtonTest, MovesReachTheMoveCallbackInsideOnly) {
    Button* b = button();
    std::vector<engine::Vec2> moves;
    b->setOnTouchMove([&moves](const engine::Vec2& p) { moves.push_back(p); });
    began(1, 480, 270);
    moved(1, 490, 270);
    moved(1, 700, 270);
    // 20 across and 10 up is about 22.4 from the start, so this move breaks the tap but is still
    // handed to the callback. The move to 700 is outside the area and is not handed over.
    moved(1, 500, 280);
    ended(1, 500, 280);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], engine::Vec2(490, 270));
    EXPECT_EQ(moves[1], engine::Vec2(500, 280));
    EXPECT_EQ(heard(), "begin cancel");
}

TEST_F(ButtonTest, CallbacksAreCopiesAndMayRemoveTheButton) {
    Button* b = button();
    int calls = 0;
    // This replaces the logging callback that place() had set.
    b->setOnTouchEnd([b, &calls] {
        ++calls;
        b->removeFromParent();  // the button and its stored callback go away here
    });
    ButtonBase::Callback copy = b->getOnTouchEnd();
    // Once the pool's reference is gone, removeFromParent destroys the button in the middle of its
    // own end callback, which is the situation under test. Without this frame the pool would keep
    // the button alive.
    frames(1);  // the scene's reference is the last one now
    began(1, 480, 270);
    ended(1, 480, 270);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The copy outlives the button, so it cannot be a reference to the stored callback.
    EXPECT_TRUE(static_cast<bool>(copy));
}

TEST_F(ButtonTest, MissingFramesStillGiveAButton) {
    ::testing::internal::CaptureStderr();
    Button* b = Button::create("no_such_frame.png", "no_such_pressed.png", true);
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getContentSize(), engine::Size(0, 0));
    // A missing normal picture still yields a button, of size 0 x 0, while a missing pressed
    // picture leaves no pressed sprite. A null sprite given directly, as below, yields no button.
    EXPECT_EQ(b->getPressedSprite(), nullptr);
    EXPECT_EQ(Button::create(nullptr, true), nullptr);
}

}  // namespace
