/*
 * Checks the reference counts that decide how long engine objects live. An object starts with one
 * reference, autorelease() hands that one to the pool, and the pool gives it up when a frame ends.
 * The tests count destructor calls and run frames to see exactly when an object goes.
 */
#include <gtest/gtest.h>

#include "platform/engine/base/Ref.h"
#include "tests/platform/EngineTestSupport.h"

namespace engine::testing {
namespace {

class Tracked : public Ref {
public:
    // The counter belongs to the test and must outlive the object, whose destructor writes through
    // the pointer.
    explicit Tracked(int* destroyed) : _destroyed(destroyed) {}
    ~Tracked() override { ++*_destroyed; }

private:
    int* _destroyed;
};

class FailingInit : public Node {
public:
    static int destroyed;
    ~FailingInit() override { ++destroyed; }
    bool init() override { return false; }
};
int FailingInit::destroyed = 0;

using RefTest = EngineTest;

TEST_F(RefTest, CountsReferencesAndDeletesAtZero) {
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->retain();
    EXPECT_EQ(object->getReferenceCount(), 2u);
    object->release();
    EXPECT_EQ(destroyed, 0);
    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RefTest, PoolReleasesAtTheEndOfTheFrameNotBefore) {
    int destroyed = 0;
    auto* kept = new Tracked(&destroyed);
    kept->autorelease();
    // Now there are two references, the pool's and the test's, so the frame deletes only the other
    // object.
    kept->retain();
    (new Tracked(&destroyed))->autorelease();
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 2u);
    EXPECT_EQ(destroyed, 0);
    director()->runFrame();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_FALSE(AutoreleasePool::getInstance().contains(kept));
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RefTest, CreateDeletesWhenInitFails) {
    FailingInit::destroyed = 0;
    EXPECT_EQ(createObject<FailingInit>(), nullptr);
    EXPECT_EQ(FailingInit::destroyed, 1);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

TEST_F(RefTest, ChildrenAreRetainedByTheirParent) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2u);
    // Nothing else holds the parent, so without this the frame would delete it.
    parent->retain();
    director()->runFrame();  // the pool gives up its references
    EXPECT_EQ(child->getReferenceCount(), 1u);
    // Takes the count to 2, so that removeChild() leaves 1 and the child can still be read.
    child->retain();
    parent->removeChild(child);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
    parent->release();
}

}  // namespace
}  // namespace engine::testing
