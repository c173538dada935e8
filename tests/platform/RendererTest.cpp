/*
 * Checks what the renderer records for a frame: which quads, in which order, and with which place,
 * colour, clipping and shader values. Nodes queue commands while the scene is visited; the queue
 * is then sorted by global z and run, and each quad that is drawn lands in the draw list. Custom
 * commands run at their place in that same order, so values they push reach only later draws. Most
 * tests go through the director's singleton and its running scene, which the fixture resets around
 * each test; the last drives a renderer directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Node.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/rendering/CustomCommand.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramCache.h"
#include "platform/engine/rendering/GLProgramState.h"
#include "platform/engine/rendering/Renderer.h"

using namespace engine;

namespace {

const char* VERTEX =
    "attribute vec4 a_position; void main() { gl_Position = u_projectionMatrix * a_position; }";
const char* FRAGMENT = "uniform float u_value; void main() { gl_FragColor = vec4(u_value); }";

// Draws one quad, like a sprite; optionally queues a custom command after it, like the
// shader sprites do, which pushes `value` into the node's program state.
class QuadNode : public Node {
public:
    static QuadNode* create(const std::string& name, float globalZ,
                            std::vector<std::string>* log = nullptr) {
        auto* node = new QuadNode();
        node->init();
        node->autorelease();
        node->setName(name);
        node->setGlobalZOrder(globalZ);
        node->setContentSize(Size(10, 10));
        node->_log = log;
        return node;
    }
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t) override {
        DrawCommand command = DrawCommand::forNode(*this, transform);
        command.frameName = getName() + ".png";
        renderer->addCommand(std::move(command));
        if (!withCustom) return;
        // The callback runs when the queue is rendered, after draw() has returned. The command is
        // queued by address, so it is a member and not a local, and the node must live until the
        // frame has been rendered.
        _custom.init(getGlobalZOrder(), [this, renderer] {
            // The last entry of the draw list at this moment is the quad rendered just before this
            // callback.
            if (_log) _log->push_back(getName() + " after " + renderer->getDrawList().back().name);
            if (getGLProgramState()) getGLProgramState()->setUniformFloat("u_value", value);
        });
        renderer->addCommand(&_custom);
    }
    bool withCustom = false;
    float value = 0.0f;

private:
    CustomCommand _custom;
    // Belongs to the test; null means that nothing is logged.
    std::vector<std::string>* _log = nullptr;
};

std::vector<std::string> drawnNames() {
    std::vector<std::string> names;
    for (const DrawCommand& c : Director::getInstance()->getDrawList()) names.push_back(c.name);
    return names;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Also reset before the test, so that nodes or frames left by an earlier one do not count.
        Director::resetForTests();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        Director::resetForTests();
        GLProgramCache::destroyInstance();
    }
    Scene* scene = nullptr;
};

TEST_F(RendererTest, DrawListIsOrderedByGlobalZThenQueueOrder) {
    QuadNode* a = QuadNode::create("A", 0);
    QuadNode* e = QuadNode::create("E", 0);
    a->addChild(e, -1);  // drawn before its parent
    scene->addChild(a);
    scene->addChild(QuadNode::create("B", 1));
    scene->addChild(QuadNode::create("C", -1));
    scene->addChild(QuadNode::create("D", 0));
    Director::getInstance()->runFrame();
    // C leads with global z -1 and B ends with 1, although B was added before both C and D. Among
    // the zeros the order of the visit holds: E with local z -1, its parent A, then D.
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"C", "E", "A", "D", "B"}));
    EXPECT_EQ(Director::getInstance()->getDrawList()[0].frameName, "C.png");

    // The list is the last frame's, rebuilt every frame.
    a->setVisible(false);
    Director::getInstance()->runFrame();
    // Hiding A takes its child E out as well.
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"C", "D", "B"}));
}

TEST_F(RendererTest, CustomCommandRunsAfterItsNodesOwnDrawAndShowsFromTheNextFrame) {
    GLProgram* program = GLProgram::createWithSources(VERTEX, FRAGMENT);
    GLProgramCache::getInstance()->addGLProgram(program, "add_color");
    std::vector<std::string> log;
    QuadNode* x = QuadNode::create("X", 0, &log);
    QuadNode* y = QuadNode::create("Y", 0, &log);
    QuadNode* late = QuadNode::create("Late", 5, &log);
    for (QuadNode* n : {x, y}) {
        n->withCustom = true;
        n->setGLProgram(program);  // one shared state for both
        scene->addChild(n);
    }
    late->withCustom = true;
    scene->addChild(late, -1);  // visited first, but drawn last by its global z
    x->value = 10;
    y->value = 20;

    // The frame runs as: draw X, push 10, draw Y, push 20, draw Late. A draw records the uniforms
    // of the shared state as they are at its turn, so a push shows in the next draw and not in the
    // node's own.
    Director::getInstance()->runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"X after X", "Y after Y", "Late after Late"}));
    // Read before the next frame, which rebuilds the list.
    const auto& first = Director::getInstance()->getDrawList();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].programName, "add_color");
    EXPECT_TRUE(first[0].uniforms.empty());   // nothing pushed before the first draw
    ASSERT_EQ(first[1].uniforms.size(), 1u);  // Y draws after X's command pushed 10
    EXPECT_EQ(first[1].uniforms[0].name, "u_value");
    EXPECT_FLOAT_EQ(first[1].uniforms[0].value.asFloat(), 10.0f);
    EXPECT_EQ(first[2].programName, "");  // no program of its own

    Director::getInstance()->runFrame();
    const auto& second = Director::getInstance()->getDrawList();
    // The shared state keeps the last value pushed in the frame before.
    EXPECT_FLOAT_EQ(second[0].uniforms[0].value.asFloat(), 20.0f);
    // X starts the second frame with the 20 left by Y, then pushes 10 again before Y draws.
    EXPECT_FLOAT_EQ(second[1].uniforms[0].value.asFloat(), 10.0f);
    // Two frames ran three commands each, so 3 shows that the count covers the last frame and not
    // a running total.
    EXPECT_EQ(Director::getInstance()->getRenderer()->getCustomCommandRunCount(), 3u);
}

TEST_F(RendererTest, InvisibleSubtreesAreNeitherDrawnNorRunTheirCommands) {
    std::vector<std::string> log;
    Node* hidden = Node::create();
    hidden->setVisible(false);
    // This node is visible itself; only its parent hides it.
    QuadNode* inside = QuadNode::create("Inside", 0, &log);
    inside->withCustom = true;
    hidden->addChild(inside);
    scene->addChild(hidden);
    scene->addChild(QuadNode::create("Shown", 0));
    Director::getInstance()->runFrame();
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Shown"}));
    EXPECT_TRUE(log.empty());
}

TEST_F(RendererTest, CommandsCarryWorldQuadDisplayedColourAndOpacity) {
    Node* parent = Node::create();
    parent->setScale(2.0f);
    parent->setPosition(100, 50);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 255));
    QuadNode* quad = QuadNode::create("Q", 0);
    quad->setPosition(5, 5);
    quad->setColor(Color3B(255, 255, 0));
    parent->addChild(quad);
    scene->addChild(parent);
    Director::getInstance()->runFrame();
    ASSERT_EQ(Director::getInstance()->getDrawList().size(), 1u);
    const DrawCommand& c = Director::getInstance()->getDrawList()[0];
    EXPECT_EQ(c.node, quad);
    // The corner is the parent's position plus twice the child's: 100 + 2 * 5 = 110 and 50 + 2 * 5
    // = 60. The size of 10 doubles to 20, which puts the opposite corner at (130, 80).
    EXPECT_EQ(c.quad[0], Vec2(110, 60));
    EXPECT_EQ(c.quad[2], Vec2(130, 80));
    // Colours multiply channel by channel, so only red, full in both, survives: (255, 255, 0) with
    // (255, 0, 255). The child's full opacity takes the parent's 128 in the same way.
    EXPECT_EQ(c.color, Color3B(255, 0, 0));
    EXPECT_EQ(c.opacity, 128);
    EXPECT_FALSE(c.clipped);
}

TEST_F(RendererTest, ClippingAndOpacityScaleApplyToWhatIsQueuedMeanwhile) {
    Renderer renderer;  // outside a pass: rendered as added
    QuadNode* q = QuadNode::create("Q", 0);
    renderer.pushClippingRect(Rect(0, 0, 100, 100));
    renderer.pushClippingRect(Rect(50, -10, 100, 40));
    renderer.pushOpacityScale(0.5f);
    renderer.addCommand(DrawCommand::forNode(*q, AffineTransform::identity()));
    // The pops lie between the draws on purpose: the first command has both rectangles and the
    // scale, the second only the outer rectangle, the third neither.
    renderer.popOpacityScale();
    renderer.popClippingRect();
    renderer.addCommand(DrawCommand::forNode(*q, AffineTransform::identity()));
    renderer.popClippingRect();
    renderer.addCommand(DrawCommand::forNode(*q, AffineTransform::identity()));
    const auto& list = renderer.getDrawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].clipped);
    // Nested rectangles intersect. Across, 50 to 150 meets 0 to 100 in 50 to 100; upwards, -10 to
    // 30 meets 0 to 100 in 0 to 30.
    EXPECT_EQ(list[0].clipRect, Rect(50, 0, 50, 30));
    // Half of 255 is 127.5, which is rounded up.
    EXPECT_EQ(list[0].opacity, 128);
    EXPECT_EQ(list[1].clipRect, Rect(0, 0, 100, 100));
    EXPECT_EQ(list[1].opacity, 255);
    EXPECT_FALSE(list[2].clipped);
}

}  // namespace
