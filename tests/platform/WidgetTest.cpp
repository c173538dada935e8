/*
 * Drives the clipping node, slider, scroll view and text box through a director, a view and a
 * scene, then checks their state, callbacks and drawing. Touches go in through the GLView, frames
 * are run by hand, and results are read from the widgets or from draw commands looked up by node
 * name. The slider and scroll view fixtures extend the shared one and call its SetUp first.
 * Director is a singleton, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/controls/ControlSlider.h"
#include "platform/engine/controls/EditBox.h"
#include "platform/engine/controls/ScrollView.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerTouchOneByOne.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/nodes/ClippingRectangleNode.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Texture2D.h"

using namespace engine;

namespace {

class WidgetTest : public ::testing::Test {
protected:
    // The reset comes before getInstance(), so the pointers kept here belong to this test's
    // director. One frame runs with the scene still empty.
    void SetUp() override {
        Director::resetForTests();
        director = Director::getInstance();
        director->setOpenGLView(new GLView());
        view = director->getOpenGLView();
        scene = Scene::create();
        director->runWithScene(scene);
        director->runFrame();
    }
    void TearDown() override { Director::resetForTests(); }
    void tap(int id, float x, float y) {
        view->touchBegan(id, x, y);
        view->touchEnded(id, x, y);
        director->runFrame();
    }
    // Returns the first command with this name, or null if there is none. The result points into
    // the director's draw list, so look it up again after each frame.
    const DrawCommand* drawn(const std::string& name) const {
        for (const DrawCommand& c : director->getDrawList())
            if (c.name == name) return &c;
        return nullptr;
    }
    static Sprite* sprite(int width, int height, const std::string& name) {
        Sprite* s = Sprite::createWithTexture(Texture2D::createWithSize(width, height, name));
        s->setName(name);
        return s;
    }
    Director* director = nullptr;
    GLView* view = nullptr;
    Scene* scene = nullptr;
};

// ---- Clipping ----

TEST_F(WidgetTest, ClippingRegionGoesWithTheSubtreesDrawsInWorldSpace) {
    // The region is in the node's own coordinates: at (480, 270) its corner lands at 480 - 115 =
    // 365 and 270 - 100 = 170 in the world.
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(-115, -100, 230, 200));
    clip->setPosition(480, 270);
    LayerColor* inside = LayerColor::create(Color4B(255, 0, 0, 255), 50, 50);
    inside->setName("inside");
    clip->addChild(inside);
    LayerColor* outside = LayerColor::create(Color4B(0, 255, 0, 255), 50, 50);
    outside->setName("outside");
    scene->addChild(clip);
    scene->addChild(outside);
    director->runFrame();
    ASSERT_NE(drawn("inside"), nullptr);
    EXPECT_TRUE(drawn("inside")->clipped);
    EXPECT_EQ(drawn("inside")->clipRect, Rect(365, 170, 230, 200));
    EXPECT_FALSE(drawn("outside")->clipped);

    clip->setClippingRegion(Rect(0, 0, 10, 20));  // a gauge growing at run time
    director->runFrame();
    EXPECT_EQ(drawn("inside")->clipRect, Rect(480, 270, 10, 20));
    clip->setClippingEnabled(false);
    director->runFrame();
    EXPECT_FALSE(drawn("inside")->clipped);
}

TEST_F(WidgetTest, ClippingDoesNotClipTouches) {
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, 0, 10, 10));
    Node* child = Node::create();
    clip->addChild(child);
    scene->addChild(clip);
    int began = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Accepts a touch wherever it lands, with no hit test of its own, so the count shows whether
    // the clipping region held the touch back.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++began > 0; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child);
    tap(1, 500, 500);  // far outside the region
    EXPECT_EQ(began, 1);
}

// ---- Control slider ----

// Like the game's slider: overrides both handlers and keeps the engine's answer.
class LoggingSlider : public ControlSlider {
public:
    static LoggingSlider* create(Sprite* bg, Sprite* progress, Sprite* thumb) {
        // autorelease() is reached only after a successful init, so a failed slider has to be
        // deleted here before returning null.
        auto* s = new LoggingSlider();
        if (!s->initWithSprites(bg, progress, thumb)) {
            delete s;
            return nullptr;
        }
        s->autorelease();
        return s;
    }
    // The base class decides first and its answer is returned unchanged, so logging does not alter
    // the behaviour under test.
    bool onTouchBegan(Touch* touch, Event* event) override {
        bool accepted = ControlSlider::onTouchBegan(touch, event);
        log.push_back(accepted ? "began accepted" : "began rejected");
        return accepted;
    }
    void onTouchEnded(Touch* touch, Event* event) override {
        ControlSlider::onTouchEnded(touch, event);
        log.push_back("ended");
    }
    std::vector<std::string> log;
};

class SliderTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        slider = LoggingSlider::create(sprite(500, 20, "back"), sprite(500, 20, "fore"),
                                       sprite(40, 40, "button"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null slider.
        ASSERT_NE(slider, nullptr);
        slider->setPosition(480, 270);  // spans x 230 .. 730, centre anchor
        slider->addHandler(Control::EventType::VALUE_CHANGED, [this](Control*, Control::EventType) {
            changes.push_back(slider->getValue());
        });
        scene->addChild(slider);
        director->runFrame();
    }
    LoggingSlider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValueIsKeptInTheAllowedRangeAndPlacesThumbAndProgress) {
    EXPECT_EQ(slider->getContentSize(), Size(500, 20));
    EXPECT_EQ(slider->getBackgroundSprite()->getContentSize().width, 500);
    slider->setMinimumValue(0);
    slider->setMaximumValue(10);
    slider->setValue(5);
    // The thumb's centre sits at 5 / 10 of the 500 width and half of the 20 height, in the
    // slider's own coordinates.
    EXPECT_EQ(slider->getThumbSprite()->getPosition(), Vec2(250, 10));
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getContentSize().width, 250);
    slider->setValue(5);  // no change, no event
    slider->setValue(20);
    EXPECT_FLOAT_EQ(slider->getValue(), 10);
    slider->setMaximumAllowedValue(8);
    EXPECT_FLOAT_EQ(slider->getValue(), 8);
    slider->setValue(-3);
    EXPECT_FLOAT_EQ(slider->getValue(), 0);
    // Setting the range raised no event, and neither did the repeated 5. The rest are logged after
    // clamping: 20 became 10, the lower allowed maximum pulled that to 8, and -3 became 0.
    EXPECT_EQ(changes, (std::vector<float>{5, 10, 8, 0}));
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getContentSize().width, 0);
}

TEST_F(SliderTest, ValueFollowsTheTouchAndTheHandlersAreTheVirtualOnes) {
    slider->setMaximumValue(10);
    // The bar starts at x 230, so 330 is 100 / 500 of the way along: 2 in a range of 10.
    view->touchBegan(1, 330, 270);  // 100 of 500
    director->runFrame();
    EXPECT_FLOAT_EQ(slider->getValue(), 2);
    EXPECT_TRUE(slider->isSelected());
    view->touchMoved(1, 630, 400);  // y does not matter once held
    director->runFrame();
    EXPECT_FLOAT_EQ(slider->getValue(), 8);
    // The release position counts too: no move is sent to 900, yet the value goes from 8 to 10.
    view->touchEnded(1, 900, 270);  // beyond the end: the maximum
    director->runFrame();
    EXPECT_FLOAT_EQ(slider->getValue(), 10);
    EXPECT_FALSE(slider->isSelected());
    EXPECT_EQ(slider->log, (std::vector<std::string>{"began accepted", "ended"}));
    EXPECT_EQ(changes, (std::vector<float>{2, 8, 10}));
}

TEST_F(SliderTest, AcceptsOnlyWhenEnabledVisibleAndInside) {
    struct Case {
        const char* what;
        float x, y;
        bool enabled, visible, accepted;
    };
    // The touch area is the 500 by 20 bar plus the overhang of a 40 by 40 thumb at either end: x
    // 210 .. 750 and y 250 .. 290. It does not follow the thumb, as (212, 289) is accepted right
    // after a tap in the middle.
    const Case cases[] = {
        {"inside", 480, 270, true, true, true},
        {"thumb overhang at the left end", 212, 289, true, true, true},
        {"above the thumb", 480, 291, true, true, false},
        {"right of the overhang", 751, 270, true, true, false},
        {"disabled", 480, 270, false, true, false},
        {"invisible", 480, 270, true, false, false},
    };
    int id = 1;
    for (const Case& c : cases) {
        slider->setEnabled(c.enabled);
        slider->setVisible(c.visible);
        slider->log.clear();
        tap(id++, c.x, c.y);
        // A refused touch is still offered to onTouchBegan, so the log has a first entry in every
        // case. The end follows only an accepted touch, hence two entries against one.
        EXPECT_EQ(slider->log.front(), c.accepted ? "began accepted" : "began rejected") << c.what;
        EXPECT_EQ(slider->log.size(), c.accepted ? 2u : 1u) << c.what;
    }
}

TEST_F(SliderTest, ItsListenerIsAnOrdinarySingleTouchListener) {
    // An empty log, without even a refusal, shows that touches reach the slider through this
    // listener type alone.
    director->getEventDispatcher()->removeEventListenersForType(
        EventListener::Type::TOUCH_ONE_BY_ONE);
    tap(1, 480, 270);
    EXPECT_TRUE(slider->log.empty());
}

// ---- Scroll view ----

class ScrollViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        popup = Node::create();
        popup->setPosition(480, 270);
        container = Node::create();
        scroll = ScrollView::create(Size(800, 400), container);
        scroll->setDirection(ScrollView::Direction::VERTICAL);
        // In the world the corner is at 480 - 400 = 80 and 270 - 200 = 70, so the view covers x 80
        // .. 880 and y 70 .. 470. The size set next goes to the container, while the view stays
        // 800 by 400.
        scroll->setPosition(-400, -200);
        scroll->setContentSize(Size(800, 970));
        popup->addChild(scroll);
        scene->addChild(popup);
        director->runFrame();
    }
    Node* popup = nullptr;
    Node* container = nullptr;
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, OffsetsAreClampedBetweenTheMinimumAndZero) {
    EXPECT_EQ(scroll->getViewSize(), Size(800, 400));
    EXPECT_EQ(scroll->getContentSize(), Size(800, 400));
    EXPECT_EQ(container->getContentSize(), Size(800, 970));
    // 400 - 970 = -570 vertically; the widths are equal, so nothing is left to scroll sideways.
    EXPECT_EQ(scroll->minContainerOffset(), Vec2(0, -570));
    scroll->setContentOffset(scroll->minContainerOffset());  // back to the top
    EXPECT_EQ(container->getPosition(), Vec2(0, -570));
    scroll->setContentOffset(Vec2(0, 100));
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, 0));
    scroll->setContentOffset(Vec2(-50, -800));
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, -570));  // x does not scroll vertically
}

TEST_F(ScrollViewTest, AnimatedOffsetTakesItsDurationOnTheVirtualClock) {
    scroll->setContentOffset(Vec2(0, -300), true);
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, 0));
    director->runFrames(5);  // asked between frames: five steps of 1/60 s
    EXPECT_NEAR(scroll->getContentOffset().y, -300.0f * (5.0f / 60.0f) / 0.15f, 0.01f);
    EXPECT_TRUE(scroll->isAnimating());
    // Eight frames are 0.133 s, still short of 0.15 s, so the ninth has to finish the move exactly
    // on the target.
    director->runFrames(3);
    EXPECT_TRUE(scroll->isAnimating());
    director->runFrame();  // 9/60 s = 0.15 s
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, -300));
    EXPECT_FALSE(scroll->isAnimating());
}

TEST_F(ScrollViewTest, AFingerDragsTheContainerAndDrawsAreClippedToTheView) {
    scroll->setContentOffset(scroll->minContainerOffset());
    view->touchBegan(1, 480, 270);
    // Moving up by 50 takes the offset from -570 to -520; the 10 to the left is ignored.
    view->touchMoved(1, 470, 320);
    director->runFrame();
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, -520));
    EXPECT_TRUE(scroll->isDragging());
    // The first finger is lifted before the second goes down, so the unchanged offset depends on
    // where the second one starts.
    view->touchEnded(1, 470, 320);
    view->touchBegan(2, 480, 60);  // below the view (y 70 .. 470): not a drag
    view->touchMoved(2, 480, 150);
    director->runFrame();
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, -520));

    LayerColor* row = LayerColor::create(Color4B(255, 255, 255, 255), 800, 50);
    row->setName("row");
    container->addChild(row);
    director->runFrame();
    ASSERT_NE(drawn("row"), nullptr);
    // The clip rectangle is the view in world space, unmoved by the container's offset of -520.
    EXPECT_EQ(drawn("row")->clipRect, Rect(80, 70, 800, 400));
}

// ---- Text box ----

class Recorder : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        log.push_back("changed " + text);
    }
    void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
    void editBoxReturn(EditBox* box) override { log.push_back("return " + box->getText()); }
    std::vector<std::string> log;
};

TEST_F(WidgetTest, TextBoxKeepsTextPlaceholderAndSettings) {
    EXPECT_EQ(EditBox::create(Size(600, 59), static_cast<Scale9Sprite*>(nullptr)), nullptr);
    EditBox* box = EditBox::create(Size(600, 59), Scale9Sprite::create());
    ASSERT_NE(box, nullptr);
    box->setAnchorPoint(Vec2(0, 0.5f));
    box->setPlaceHolder("Keyword:");
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    box->setFontSize(30);
    box->setPlaceholderFontSize(30);
    box->setTextHorizontalAlignment(TextHAlignment::LEFT);
    EXPECT_EQ(box->getContentSize(), Size(600, 59));
    EXPECT_EQ(box->getBackgroundSprite()->getContentSize(), Size(600, 59));
    EXPECT_EQ(box->getDisplayedText(), "Keyword:");
    EXPECT_EQ(box->getTextLabel()->getString(), "Keyword:");
    EXPECT_EQ(box->getReturnType(), EditBox::KeyboardReturnType::DONE);
    EXPECT_FLOAT_EQ(box->getFontSize(), 30);

    box->setText("ミク\nmix");
    EXPECT_EQ(box->getText(), "ミクmix");  // one line
    EXPECT_EQ(box->getTextLabel()->getString(), "ミクmix");
    // The limit also shortens text already set. Each kana takes three bytes in UTF-8, so counting
    // bytes would have left just one character.
    box->setMaxLength(3);
    EXPECT_EQ(box->getText(), "ミクm");  // cut in characters, not bytes
    box->setText("");
    EXPECT_EQ(box->getDisplayedText(), "Keyword:");
}

TEST_F(WidgetTest, TextBoxKeyboardTalksToItsDelegate) {
    EditBox* box = EditBox::create(Size(600, 59), Scale9Sprite::create());
    box->setPosition(480, 270);
    // Lives on the stack, while the box stays in the scene until TearDown, so the delegate is
    // cleared before the test returns.
    Recorder recorder;
    box->setDelegate(&recorder);
    scene->addChild(box);
    director->runFrame();
    tap(1, 480, 270);
    EXPECT_TRUE(box->isEditing());
    box->typeText("abc");
    box->setText("abcd");  // a program's change is not the keyboard's
    box->pressReturn();
    EXPECT_FALSE(box->isEditing());
    // The end comes before the return, and the return carries the abcd from setText(), which
    // logged no change of its own.
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"begin", "changed abc", "end", "return abcd"}));
    box->setDelegate(nullptr);
}

TEST_F(WidgetTest, KeyboardTypesIntoTheOpenBoxElseTheFrontmostUsableOne) {
    EXPECT_EQ(EditBox::getKeyboardTarget(), nullptr);
    EXPECT_EQ(EditBox::typeOnKeyboard("lost"), nullptr);

    // Added in this order, so "front" is drawn last; "hidden" is inside a hidden parent.
    auto make = [&](const char* name, float y, Node* parent) {
        EditBox* box = EditBox::create(Size(300, 60), Scale9Sprite::create());
        box->setName(name);
        box->setPosition(480, y);
        parent->addChild(box);
        return box;
    };
    EditBox* back = make("back", 100, scene);
    EditBox* front = make("front", 300, scene);
    Node* hiddenParent = Node::create();
    hiddenParent->setVisible(false);
    // Order 5 puts this subtree in front of both visible boxes, so passing over "hidden" shows
    // that the parent's visibility counts as well.
    scene->addChild(hiddenParent, 5);
    make("hidden", 450, hiddenParent);
    director->runFrame();

    Recorder recorder;
    back->setDelegate(&recorder);
    front->setDelegate(&recorder);
    EXPECT_EQ(EditBox::getKeyboardTarget(), front);
    front->setEnabled(false);
    EXPECT_EQ(EditBox::getKeyboardTarget(), back);
    front->setEnabled(true);

    tap(1, 480, 100);  // opens "back"'s keyboard: it wins over the frontmost one
    // Types the text, then presses return, and gives back the box that received it.
    EXPECT_EQ(EditBox::typeOnKeyboard("ロック #1"), back);
    EXPECT_EQ(back->getText(), "ロック #1");
    EXPECT_EQ(front->getText(), "");
    EXPECT_FALSE(back->isEditing());  // return closed it
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"begin", "changed ロック #1", "end", "return ロック #1"}));

    recorder.log.clear();
    // No box is open now, so the frontmost one is opened first: "begin" is logged without a tap.
    EXPECT_EQ(EditBox::typeOnKeyboard("mix"), front);
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"begin", "changed mix", "end", "return mix"}));
    back->setDelegate(nullptr);
    front->setDelegate(nullptr);
}

}  // namespace
