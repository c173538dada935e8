/*
 * Checks the geometry the engine rests on: rectangle containment, affine and 4x4 matrix inverses,
 * and cameras that project world points to the window and back. The inverse and projection tests
 * mostly work by round trip, sending a point through and back and allowing for float error. The
 * later camera tests run frames and read the director's draw list or the scene's camera list, to
 * see how flags, masks and depths decide which pass draws a node and in what order.
 */
#include <gtest/gtest.h>

#include "platform/engine/math/Mat4.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/nodes/Camera.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/rendering/Renderer.h"
#include "tests/platform/EngineTestSupport.h"

namespace engine::testing {
namespace {

// The rectangle covers x from 10 to 110 and y from 20 to 70. The first row holds corners and an
// inner point, the second steps just past one edge at a time.
TEST(RectTest, ContainmentIncludesEdges) {
    const Rect rect(10, 20, 100, 50);
    struct Case {
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true},     {{110, 70}, true},      {{110, 20}, true},     {{60, 45}, true},
        {{9.99f, 45}, false}, {{110.01f, 45}, false}, {{60, 70.01f}, false}, {{60, 19.99f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    // An empty rectangle still contains its own origin, since its edges count as inside.
    EXPECT_TRUE(Rect().containsPoint(Vec2()));
}

TEST(AffineTransformTest, InverseUndoesTheTransform) {
    // The determinant is 2 * 3 - 0.5 * (-1) = 6.5, so this transform has an inverse. Unequal terms
    // and a translation make a swapped or dropped term show up.
    AffineTransform t(2.0f, 0.5f, -1.0f, 3.0f, 10.0f, -4.0f);
    Vec2 p(7.0f, -2.0f);
    Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    // A zero scale cannot be inverted: the identity stands in.
    EXPECT_TRUE(AffineTransform(0, 0, 0, 0, 5, 5).inverse() == AffineTransform::identity());
}

TEST(Mat4Test, InverseUndoesTheMatrix) {
    // Combines a view matrix, a translation and a widened 2D transform, so the inverse has to cope
    // with rotation, scale and offset at once. Coordinates in the hundreds lose more to rounding,
    // hence the wider tolerance below.
    Mat4 m = Mat4::lookAt(Vec3(480, 0, 550), Vec3(480, 320, 0), Vec3(0, 1, 0)) *
             Mat4::translation(Vec3(5, -7, 2)) *
             Mat4::fromAffine(AffineTransform(2, 0.5f, -1, 3, 10, -4));
    Mat4 inverse = m.inverse();
    const Vec3 points[] = {{0, 0, 0}, {480, 320, 0}, {-30, 12, 400}};
    for (const Vec3& p : points) {
        Vec3 back = inverse.transformPoint(m.transformPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
        EXPECT_NEAR(back.z, p.z, 1e-2f);
    }
    // Zeroing one diagonal entry of a default matrix is enough to make it singular.
    Mat4 singular;
    singular.at(0, 0) = 0.0f;
    EXPECT_FALSE(singular.isInvertible());
}

using CameraTest = EngineTest;

TEST_F(CameraTest, DefaultCameraShowsTheDesignAreaOneToOne) {
    Scene* scene = Scene::create();
    Camera* camera = scene->getDefaultCamera();
    EXPECT_EQ(camera->getCameraFlag(), CameraFlag::DEFAULT);
    EXPECT_EQ(camera->getDepth(), 0);
    Vec3 screen = camera->project(Vec3(123, 456, 0));
    EXPECT_NEAR(screen.x, 123, 1e-3f);
    EXPECT_NEAR(screen.y, 456, 1e-3f);
}

TEST_F(CameraTest, PerspectiveProjectThenUnprojectRoundTrips) {
    Camera* camera = Camera::createPerspective(60, 16.0f / 9.0f, 1, 10000);
    // The position comes first: lookAt is given a target and an up direction, so the eye point has
    // to be the camera's own.
    camera->setPosition3D(Vec3(480, 0, 550));
    camera->lookAt(Vec3(480, 320, 0), Vec3(0, 1, 0));
    const Vec3 points[] = {{480, 320, 0}, {100, 200, 0}, {900, 500, -50}, {480, 100, 20}};
    for (const Vec3& p : points) {
        Vec3 screen = camera->project(p);
        // Window depth runs from 0 at the near plane to 1 at the far plane, and unproject needs
        // that z to find the way back.
        EXPECT_GE(screen.z, 0.0f);
        EXPECT_LE(screen.z, 1.0f);
        Vec3 back = camera->unproject(screen);
        // With the near plane at 1 and the far plane at 10000, points some 600 units away land
        // very close to depth 1. A tiny rounding error there grows when unprojected, so half a
        // unit is allowed.
        EXPECT_NEAR(back.x, p.x, 0.5f);
        EXPECT_NEAR(back.y, p.y, 0.5f);
        EXPECT_NEAR(back.z, p.z, 0.5f);
    }
    // The point looked at shows at the centre of the window.
    Vec3 centre = camera->project(Vec3(480, 320, 0));
    // The window is 960 by 540, which puts its centre at (480, 270).
    EXPECT_NEAR(centre.x, 480, 1e-2f);
    EXPECT_NEAR(centre.y, 270, 1e-2f);
}

TEST_F(CameraTest, OrthographicProjectThenUnprojectRoundTrips) {
    // Moved off the origin: the shown area follows the camera's position.
    Camera* camera = Camera::createOrthographic(960, 540, -1024, 1024);
    camera->setPosition3D(Vec3(100, -40, 0));
    const Vec3 points[] = {{0, 0, 0}, {480, 270, 0}, {1060, 500, 0}, {300, 200, 512}};
    for (const Vec3& p : points) {
        Vec3 screen = camera->project(p);
        // The camera's position is subtracted: (480, 270) shows at (380, 310). The origin shows at
        // (-100, 40), outside the window, and still converts back.
        EXPECT_NEAR(screen.x, p.x - 100, 1e-2f);
        EXPECT_NEAR(screen.y, p.y + 40, 1e-2f);
        EXPECT_GE(screen.z, 0.0f);
        EXPECT_LE(screen.z, 1.0f);
        Vec3 back = camera->unproject(screen);
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
        EXPECT_NEAR(back.z, p.z, 1e-1f);
    }
    // The scene's default camera maps the design area one to one both ways.
    Vec3 back = Scene::create()->getDefaultCamera()->unproject(Vec3(123, 456, 0.5f));
    EXPECT_NEAR(back.x, 123, 1e-2f);
    EXPECT_NEAR(back.y, 456, 1e-2f);
}

TEST_F(CameraTest, CameraMaskChoosesThePassesThatDrawANode) {
    Scene* scene = runScene();
    Camera* flat = Camera::createOrthographic(960, 540, -1024, 1024);
    // The scene now has two cameras, this one and its default, and so two passes per frame.
    flat->setCameraFlag(CameraFlag::USER1);
    flat->setDepth(254);
    scene->addChild(flat);
    const auto DEFAULT = static_cast<unsigned short>(CameraFlag::DEFAULT);
    const auto USER1 = static_cast<unsigned short>(CameraFlag::USER1);
    const auto USER3 = static_cast<unsigned short>(CameraFlag::USER3);
    struct Case {
        const char* name;
        unsigned short mask;
        std::vector<unsigned short> passes;  // the camera flags of its draws, in order
    } cases[] = {
        {"default", DEFAULT, {DEFAULT}},
        {"user camera", USER1, {USER1}},
        // Depth 254 is -2: the user camera's pass comes before the default camera's.
        {"both", static_cast<unsigned short>(DEFAULT | USER1), {USER1, DEFAULT}},
        {"no camera of the scene", USER3, {}},
    };
    // The layer is new in each case and removed at the end, so one mask cannot affect the next
    // result. Draws are picked out by node, which leaves other commands out of the count.
    for (const Case& c : cases) {
        LayerColor* layer = LayerColor::create(Color4B(255, 255, 255, 255), 10, 10);
        layer->setCameraMask(c.mask);
        scene->addChild(layer);
        director()->runFrame();
        std::vector<unsigned short> passes;
        for (const DrawCommand& command : director()->getDrawList()) {
            if (command.node == layer) passes.push_back(command.cameraFlag);
        }
        EXPECT_EQ(passes, c.passes) << c.name;
        layer->removeFromParent();
    }

    // A parent no pass draws still lets its children be drawn by theirs.
    Node* holder = Node::create();
    // The mask is set before the child is added, so the child keeps the default mask and is drawn
    // by the default camera.
    holder->setCameraMask(USER3);
    LayerColor* child = LayerColor::create(Color4B(255, 255, 255, 255), 10, 10);
    holder->addChild(child);
    scene->addChild(holder);
    director()->runFrame();
    // Asserted, not just expected, because the next line reads the first entry.
    ASSERT_EQ(director()->getDrawList().size(), 1u);
    EXPECT_EQ(director()->getDrawList()[0].node, child);
}

TEST_F(CameraTest, UserCamerasCountWhileRunningSortedByDepth) {
    Scene* scene = runScene();
    Camera* flat = Camera::createOrthographic(960, 540, -1024, 1024);
    flat->setCameraFlag(CameraFlag::USER1);
    flat->setDepth(254);
    Camera* tilted = Camera::createPerspective(60, 16.0f / 9.0f, 1, 10000);
    tilted->setCameraFlag(CameraFlag::USER2);
    tilted->setDepth(255);
    // Added in the opposite order to their depths, so the list can come out right only if it is
    // sorted.
    scene->addChild(tilted);
    scene->addChild(flat);
    // 254 and 255 are -2 and -1: both below the default camera's 0.
    const auto& cameras = scene->getCameras();
    ASSERT_EQ(cameras.size(), 3u);
    EXPECT_EQ(cameras[0], flat);
    EXPECT_EQ(cameras[1], tilted);
    EXPECT_EQ(cameras[2], scene->getDefaultCamera());
    // A camera that leaves the running scene leaves the list at once, without a frame in between.
    tilted->removeFromParent();
    EXPECT_EQ(scene->getCameras().size(), 2u);
}

// Values wrap by 256 into -128 to 127: 128 becomes 128 - 256 = -128 and 254 becomes -2, while 256
// comes back to 0. This is how a large depth ends up below the default camera's.
TEST_F(CameraTest, DepthIsASignedByte) {
    const struct {
        int given;
        int kept;
    } cases[] = {{0, 0},    {1, 1},   {127, 127}, {128, -128}, {254, -2},
                 {255, -1}, {256, 0}, {-1, -1},   {-128, -128}};
    Camera* camera = Camera::createOrthographic(960, 540, -1024, 1024);
    for (const auto& c : cases) {
        camera->setDepth(c.given);
        EXPECT_EQ(camera->getDepth(), c.kept) << c.given;
    }
}

}  // namespace
}  // namespace engine::testing
