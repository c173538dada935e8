/*
 * Checks the node tree: defaults, geometry, inherited colour and opacity, draw order, camera
 * masks, lookup and removal. Most tests build a small tree, change one property and read the
 * result straight from the nodes. Those about drawing attach the tree to a running scene, run one
 * frame and read the director's draw list, which shows the order of passes and the look each node
 * was drawn with. The removal tests follow actions and scheduled callbacks, which outlive a
 * removal unless clean-up is asked for or the node is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/nodes/Camera.h"
#include "platform/engine/nodes/Layer.h"
#include "tests/platform/EngineTestSupport.h"

namespace engine::testing {
namespace {

using NodeTest = EngineTest;

// Every kind counts once at construction; moving, hiding and re-parenting count nothing.
TEST_F(NodeTest, ConstructedCountCountsEveryKindOnceAndNothingElse) {
    // The count is shared by the whole process and earlier tests add to it, so only the difference
    // from here means anything.
    const uint64_t before = Node::getConstructedCount();
    Node* parent = Node::create();
    Layer* layer = Layer::create();
    EXPECT_EQ(Node::getConstructedCount(), before + 2);
    parent->addChild(layer);
    layer->setVisible(false);
    layer->setPosition(10, 20);
    // Keeps the layer alive through the removal, so that the same object is added back and no new
    // one is built.
    layer->retain();
    layer->removeFromParent();
    parent->addChild(layer);
    layer->release();
    EXPECT_EQ(Node::getConstructedCount(), before + 2);
}

TEST_F(NodeTest, DefaultsOfTheKinds) {
    Node* node = Node::create();
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(node->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(node->getContentSize(), Size(0, 0));
    EXPECT_EQ(node->getColor(), Color3B::WHITE);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getCameraMask(), static_cast<unsigned short>(CameraFlag::DEFAULT));

    Layer* layer = Layer::create();
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getContentSize(), Size(960, 540));
    // With the anchor ignored, the box starts at the layer's position, here the origin.
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 960, 540));

    // Without a size the layer fills the design area, and the fourth colour component becomes its
    // opacity.
    LayerColor* popup = LayerColor::create(Color4B(0, 0, 0, 100));
    EXPECT_EQ(popup->getContentSize(), Size(960, 540));
    EXPECT_EQ(popup->getOpacity(), 100);
    EXPECT_EQ(popup->getColor(), Color3B(0, 0, 0));

    Scene* scene = Scene::create();
    EXPECT_TRUE(scene->isScene());
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene->getContentSize(), Size(960, 540));
    // The node hangs two levels below the scene, so getScene has to climb through the layer. A
    // node with no scene above it gets null.
    scene->addChild(layer);
    layer->addChild(node);
    EXPECT_EQ(node->getScene(), scene);
    EXPECT_EQ(Node::create()->getScene(), nullptr);
}

// Each box belongs to a 40 by 20 node at (100, 50). Scaling by 2 about the centre gives 80 by 40
// starting at (100 - 40, 50 - 20) = (60, 30). A quarter turn swaps the sides around the same
// centre, so the box starts at (90, 30). A skew of 45 degrees shifts the top edge by 20 * tan 45 =
// 20, which widens the box to 60. An ignored anchor puts the lower left corner at the position
// again.
TEST_F(NodeTest, BoundingBoxInParentSpace) {
    struct Case {
        const char* what;
        Vec2 anchor;
        Vec2 scale;
        float rotation;
        float skewX;
        bool ignoreAnchor;
        Rect expected;
    };
    const Case cases[] = {
        {"plain", {0, 0}, {1, 1}, 0, 0, false, {100, 50, 40, 20}},
        {"centre anchor", {0.5f, 0.5f}, {1, 1}, 0, 0, false, {80, 40, 40, 20}},
        {"scaled about the anchor", {0.5f, 0.5f}, {2, 2}, 0, 0, false, {60, 30, 80, 40}},
        {"own x and y scale", {0, 0}, {1.5f, 2}, 0, 0, false, {100, 50, 60, 40}},
        {"quarter turn", {0.5f, 0.5f}, {1, 1}, 90, 0, false, {90, 30, 20, 40}},
        {"skewed", {0, 0}, {1, 1}, 0, 45, false, {100, 50, 60, 20}},
        {"anchor ignored", {0.5f, 0.5f}, {1, 1}, 0, 0, true, {100, 50, 40, 20}},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setPosition(100, 50);
        node->setContentSize(Size(40, 20));
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scale.x, c.scale.y);
        node->setRotation(c.rotation);
        node->setSkewX(c.skewX);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3f) << c.what;
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3f) << c.what;
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f) << c.what;
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f) << c.what;
    }
}

TEST_F(NodeTest, ConversionsThroughScaledRotatedAnchoredParents) {
    Node* parent = Node::create();
    parent->setContentSize(Size(100, 50));
    // The anchor is the fixed point of the scaling and the turn: half of 100 by 50 is (50, 25),
    // and that point lands on the position.
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(200, 100);
    parent->setScale(2);
    parent->setRotation(90);  // clockwise
    Node* child = Node::create();
    child->setPosition(10, 20);
    parent->addChild(child);
    Node* grandchild = Node::create();
    grandchild->setScale(0.5f);
    grandchild->setPosition(4, 0);
    child->addChild(grandchild);

    Vec2 world = child->convertToWorldSpace(Vec2());
    // From the anchor, the child at (10, 20) is (-40, -5), doubled to (-80, -10). A clockwise
    // quarter turn takes (x, y) to (y, -x), giving (-10, 80), and adding (200, 100) gives (190,
    // 180).
    EXPECT_NEAR(world.x, 190, 1e-3f);
    EXPECT_NEAR(world.y, 180, 1e-3f);
    // Clockwise quarter turn: the child's +x points down the screen.
    Vec2 along = child->convertToWorldSpace(Vec2(1, 0)) - world;
    // Subtracting the converted origin leaves a pure direction. Its length is 2 because the
    // parent's scale applies.
    EXPECT_NEAR(along.x, 0, 1e-3f);
    EXPECT_NEAR(along.y, -2, 1e-3f);

    const Vec2 points[] = {{0, 0}, {3, -7}, {250, 40}};
    for (const Vec2& p : points) {
        // Starting from the grandchild takes the points through three levels, with a scale of 0.5
        // inside a scale of 2 and a turn.
        Vec2 back = grandchild->convertToNodeSpace(grandchild->convertToWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // The anchor-relative forms measure from the anchor point.
    EXPECT_NEAR(parent->convertToWorldSpaceAR(Vec2()).x, 200, 1e-3f);
    EXPECT_NEAR(parent->convertToWorldSpaceAR(Vec2()).y, 100, 1e-3f);
    EXPECT_NEAR(parent->convertToNodeSpaceAR(Vec2(200, 100)).x, 0, 1e-3f);
}

// The displayed value is the node's own value times the parent's displayed value over 255, with
// the fraction cut off. The node's own value never changes, so it can be shown again once the
// parent stops passing its value on.
TEST_F(NodeTest, CascadingOpacityAndColour) {
    struct Case {
        const char* what;
        bool cascade;
        uint8_t parentOpacity;
        uint8_t childOpacity;
        uint8_t expected;
    };
    // For the truncated case, 128 * 128 / 255 is 64.25, which is kept as 64.
    const Case opacityCases[] = {
        {"cascading", true, 128, 255, 128},
        {"product truncated", true, 128, 128, 64},
        {"not cascading", false, 128, 200, 200},
        {"transparent parent", true, 0, 255, 0},
    };
    for (const Case& c : opacityCases) {
        Node* parent = Node::create();
        parent->setCascadeOpacityEnabled(c.cascade);
        Node* child = Node::create();
        child->setOpacity(c.childOpacity);
        parent->addChild(child);              // applied on add...
        parent->setOpacity(c.parentOpacity);  // ...and on change
        EXPECT_EQ(child->getDisplayedOpacity(), c.expected) << c.what;
        EXPECT_EQ(child->getOpacity(), c.childOpacity) << c.what;
    }

    Node* button = Node::create();
    button->setCascadeColorEnabled(true);
    button->setColor(Color3B(170, 170, 170));
    Node* sprite = Node::create();
    sprite->setColor(Color3B(255, 0, 128));
    button->addChild(sprite);
    // Each channel is worked out alone: 170 * 255 / 255 = 170, 170 * 0 / 255 = 0, and 170 * 128 /
    // 255 = 85.3, cut to 85.
    EXPECT_EQ(sprite->getDisplayedColor(), Color3B(170, 0, 85));
    EXPECT_EQ(sprite->getColor(), Color3B(255, 0, 128));
    // Through two cascading levels; a non-cascading middle stops it.
    Node* leaf = Node::create();
    sprite->addChild(leaf);
    // The sprite is tinted by the button but does not pass its colour on yet, so the leaf stays
    // white.
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B::WHITE);
    sprite->setCascadeColorEnabled(true);
    // Switching the flag on updates the existing children at once. The leaf takes the sprite's
    // displayed colour, which already includes the button's.
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(170, 0, 85));
    button->setCascadeColorEnabled(false);
    // With the button out of it, the sprite falls back to its own colour, and the leaf follows
    // because the sprite still cascades.
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(255, 0, 128));
    // A removed child shows its own values again.
    button->setCascadeColorEnabled(true);
    // Holds the sprite after the parent lets go, so that its colours can still be read.
    sprite->retain();
    sprite->removeFromParent();
    EXPECT_EQ(sprite->getDisplayedColor(), Color3B(255, 0, 128));
    sprite->release();
}

TEST_F(NodeTest, DrawOrderByLocalZThenAddition) {
    Node* parent = RecordingNode::create("parent", &log);
    struct Child {
        const char* name;
        int z;
    };
    const Child children[] = {{"a", 0}, {"b", -1}, {"c", 1}, {"d", 0}, {"e", -1}};
    for (const Child& c : children) parent->addChild(RecordingNode::create(c.name, &log), c.z);

    std::vector<std::string> order;
    parent->forEachInDrawOrder([&](Node* n) { order.push_back(n->getName()); });
    // Children with a negative z come before the parent itself, those at zero or above after it.
    // Equal values keep the order of addition: b before e, a before d.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "e", "parent", "a", "d", "c"}));

    // Changing z keeps the original order of addition among equals.
    parent->getChildByName("a")->setLocalZOrder(1);
    order.clear();
    parent->forEachInDrawOrder([&](Node* n) { order.push_back(n->getName()); });
    // Now a and c share z 1, and a goes first because it was added first, although its z changed
    // later.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "e", "parent", "d", "a", "c"}));
}

TEST_F(NodeTest, DrawListFollowsVisitOrderGlobalZAndCameras) {
    Scene* scene = runScene();
    auto add = [&](const char* name, int z, Node* parent) {
        LayerColor* layer = LayerColor::create(Color4B(255, 255, 255, 255), 10, 10);
        layer->setName(name);
        parent->addChild(layer, z);
        return layer;
    };
    // The names tell where a layer should end up, and they are not added in that order, so the
    // list cannot come out right by chance.
    LayerColor* back = add("back", -5, scene);
    add("front", 3, scene);
    add("middle", 0, scene);
    // A negative z inside "back" puts this one before its own parent, but still within that
    // parent's place among its siblings.
    add("inner", -1, back);
    add("hidden", 9, scene)->setVisible(false);
    // Its local z of 1 is below the 3 of "front", but a higher global z moves it behind the others
    // in the list, so it is drawn last.
    add("onTop", 1, scene)->setGlobalZOrder(1);
    // This mask takes the layer out of the default camera's pass and into that of the tilted
    // camera added below.
    add("noteField", 2, scene)->setCameraMask(static_cast<unsigned short>(CameraFlag::USER2));
    Camera* tilted = Camera::createPerspective(60, 16.0f / 9.0f, 1, 10000);
    tilted->setCameraFlag(CameraFlag::USER2);
    tilted->setDepth(255);
    scene->addChild(tilted);

    director()->runFrame();
    std::vector<std::string> names;
    for (const DrawCommand& c : director()->getDrawList()) names.push_back(c.name);
    // Depth 255 is -1: the field's pass comes first, under everything the default camera
    // draws.
    EXPECT_EQ(names,
              (std::vector<std::string>{"noteField", "inner", "back", "middle", "front", "onTop"}));
    // The command records the flag of the camera whose pass produced it, not just the node's mask.
    EXPECT_EQ(director()->getDrawList().front().cameraFlag,
              static_cast<unsigned short>(CameraFlag::USER2));
}

// The note views are built before the field gets its mask: the mask reaches the views
// there then, while views the field adds later keep their own until it is set on them.
TEST_F(NodeTest, ACameraMaskSetOnASubtreeLeavesLaterChildrenTheirOwn) {
    Scene* scene = runScene();
    Camera* tilted = Camera::createPerspective(60, 16.0f / 9.0f, 1, 10000);
    tilted->setCameraFlag(CameraFlag::USER2);
    tilted->setDepth(255);
    scene->addChild(tilted);
    const auto DEFAULT = static_cast<unsigned short>(CameraFlag::DEFAULT);
    const auto FIELD = static_cast<unsigned short>(CameraFlag::USER2);
    auto layer = [](const char* name) {
        LayerColor* l = LayerColor::create(Color4B(255, 255, 255, 255), 10, 10);
        l->setName(name);
        return l;
    };
    Node* field = Node::create();
    LayerColor* early = layer("early");
    LayerColor* nested = layer("nested");
    early->addChild(nested);
    field->addChild(early);
    scene->addChild(field);

    // The mask goes down the whole subtree as it stands now, including the nested layer two levels
    // below.
    field->setCameraMask(FIELD);
    EXPECT_EQ(early->getCameraMask(), FIELD);
    EXPECT_EQ(nested->getCameraMask(), FIELD);
    LayerColor* late = layer("late");
    field->addChild(late);
    EXPECT_EQ(late->getCameraMask(), DEFAULT);
    // Without applyChildren only the node itself changes.
    Node* holder = Node::create();
    LayerColor* kept = layer("kept");
    holder->addChild(kept);
    holder->setCameraMask(FIELD, false);
    EXPECT_EQ(kept->getCameraMask(), DEFAULT);

    // The field's pass has depth -1 and so comes first, with both early layers. The late one is
    // drawn in the default pass although its parent is not. The kept layer is missing because its
    // holder was never added to the scene.
    director()->runFrame();
    std::vector<std::string> passes;
    for (const DrawCommand& c : director()->getDrawList())
        passes.push_back(c.name + "@" + std::to_string(c.cameraFlag));
    EXPECT_EQ(passes, (std::vector<std::string>{"early@" + std::to_string(FIELD),
                                                "nested@" + std::to_string(FIELD),
                                                "late@" + std::to_string(DEFAULT)}));
}

// The command has to hold final values, with the parents' position, scale and opacity already
// worked in. Opacity is 255 * 128 / 255 = 128, while the colour is unchanged because the holder
// does not cascade it.
TEST_F(NodeTest, DrawCommandCarriesWorldQuadAndDisplayedLook) {
    Scene* scene = runScene();
    Node* holder = Node::create();
    holder->setPosition(100, 50);
    holder->setCascadeOpacityEnabled(true);
    holder->setOpacity(128);
    scene->addChild(holder);
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 255), 40, 20);
    layer->setScale(2);  // about its centre
    holder->addChild(layer);
    director()->runFrame();
    ASSERT_EQ(director()->getDrawList().size(), 1u);
    const DrawCommand& c = director()->getDrawList()[0];
    EXPECT_EQ(c.color, Color3B(10, 20, 30));
    EXPECT_EQ(c.opacity, 128);
    // Scaling by 2 about the centre (20, 10) stretches the layer from (-20, -10) to (60, 30) in
    // the holder. The holder's offset of (100, 50) makes that (80, 40) to (160, 80), the two
    // opposite corners checked here.
    EXPECT_NEAR(c.quad[0].x, 80, 1e-3f);
    EXPECT_NEAR(c.quad[0].y, 40, 1e-3f);
    EXPECT_NEAR(c.quad[2].x, 160, 1e-3f);
    EXPECT_NEAR(c.quad[2].y, 80, 1e-3f);
}

TEST_F(NodeTest, LookupAndRemovalByNameAndTag) {
    Scene* scene = runScene();
    Node* guard = Node::create();
    // The third argument is either a name or a tag, depending on its type. The z is the largest
    // int, so no sibling can have a higher one.
    scene->addChild(guard, 2147483647, "TouchGuard");
    Node* fade = Node::create();
    // The value does not fit a signed int, so the cast makes the tag negative; it is still found
    // by an exact match.
    const int sceneFadeTag = static_cast<int>(0xFADEFADE);
    scene->addChild(fade, 1, sceneFadeTag);
    EXPECT_EQ(scene->getChildByName("TouchGuard"), guard);
    EXPECT_EQ(scene->getChildByTag(sceneFadeTag), fade);
    EXPECT_EQ(scene->getChildByName("missing"), nullptr);
    EXPECT_EQ(scene->getChildByTag(12345), nullptr);

    guard->runAction(DelayTime::create(5));
    fade->runAction(DelayTime::create(5));
    // The node has to survive its removal for its action to be counted afterwards.
    fade->retain();
    scene->removeChildByTag(sceneFadeTag, false);  // without clean-up: actions survive
    scene->removeChildByName("TouchGuard");        // with clean-up: actions stop
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(fade->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(fade->isRunning());
    // One action is left in the manager: the fade's, paused. The guard's went with its clean-up.
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 1u);
    // This gives back the test's own reference, but the one from creation is held by the pool
    // until a frame has run.
    fade->release();
    director()->runFrame();  // the pool lets go of it too
    // A destroyed node takes its actions with it.
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, RemovalWithCleanupStopsTheWholeSubtree) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    // The action and both callbacks sit on the child while the removal is called on the parent, so
    // the clean-up must go down the tree.
    child->runAction(DelayTime::create(5));
    child->scheduleUpdate();
    child->scheduleOnce([](float) {}, 1.0f, "later");
    // Keeps the parent alive, and through it the child that is checked below.
    parent->retain();
    parent->removeFromParent();
    // No frame has run since these were set up, so it is the clean-up that ended them, not the
    // passing of time.
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(director()->getScheduler()->isUpdateScheduled(child));
    EXPECT_FALSE(child->isScheduled("later"));
    parent->release();
}

}  // namespace
}  // namespace engine::testing
