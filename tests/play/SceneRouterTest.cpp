/*
 * Registers scene factories with SceneRouter, requests scenes by name and runs frames to see which
 * scene the director ends up running. The router's state is static and outlasts a test, so the
 * fixture resets it before and after each one. The cases cover a faded change, an immediate one
 * and requests that fail.
 */
#include <gtest/gtest.h>

#include "platform/engine/nodes/Scene.h"
#include "platform/engine/transitions/TransitionFade.h"
#include "play/scene/SceneRouter.h"
#include "tests/library/LibraryTestSupport.h"

using murex::SceneRouter;

namespace {

class SceneRouterTest : public libtest::LibraryTest {
public:
    void SetUp() override {
        LibraryTest::SetUp();
        SceneRouter::resetForTests();
    }
    void TearDown() override {
        SceneRouter::resetForTests();
        LibraryTest::TearDown();
    }
    void registerNamed(const char* name) {
        // The factory keeps this and the bare name pointer, so the name must outlive the
        // registration, and TearDown has to clear the router before the fixture goes.
        SceneRouter::registerScene(name, [this, name] {
            ++made;
            engine::Scene* next = engine::Scene::create();
            next->setName(name);
            return next;
        });
    }
    int made = 0;
};

TEST_F(SceneRouterTest, ANamedSceneReplacesTheRunningOneThroughAHalfSecondFade) {
    registerNamed(SceneRouter::MUSIC_SELECT_SCENE);
    EXPECT_TRUE(SceneRouter::isRegistered(SceneRouter::MUSIC_SELECT_SCENE));
    ASSERT_TRUE(SceneRouter::replaceScene(SceneRouter::MUSIC_SELECT_SCENE));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(SceneRouter::getLastRequestedScene(), SceneRouter::MUSIC_SELECT_SCENE);
    frames(1);
    ASSERT_NE(dynamic_cast<engine::TransitionFade*>(director->getRunningScene()), nullptr);
    // At about 0.45 s the fade itself is still the running scene; at 0.55 s its half second is
    // over.
    seconds(0.45);
    EXPECT_NE(director->getRunningScene()->getName(), SceneRouter::MUSIC_SELECT_SCENE);
    seconds(0.1);
    EXPECT_EQ(director->getRunningScene()->getName(), SceneRouter::MUSIC_SELECT_SCENE);
}

TEST_F(SceneRouterTest, WithoutAFadeTheSceneChangesInTheNextFrame) {
    registerNamed(SceneRouter::DOWNLOAD_SCENE);
    ASSERT_TRUE(SceneRouter::replaceScene(SceneRouter::DOWNLOAD_SCENE, 0));
    frames(1);
    EXPECT_EQ(director->getRunningScene()->getName(), SceneRouter::DOWNLOAD_SCENE);
}

TEST_F(SceneRouterTest, AnUnknownNameOrAFailedFactoryLeavesTheRunningScene) {
    EXPECT_FALSE(SceneRouter::replaceScene(SceneRouter::MUSIC_PLAY_SCENE));
    // The requested name is recorded even when the request fails.
    EXPECT_EQ(SceneRouter::getLastRequestedScene(), SceneRouter::MUSIC_PLAY_SCENE);
    SceneRouter::registerScene(SceneRouter::DOWNLOAD_SCENE, [] { return nullptr; });
    EXPECT_FALSE(SceneRouter::replaceScene(SceneRouter::DOWNLOAD_SCENE));
    // A change shows only once frames run, so without them a wrong replacement would go unnoticed.
    frames(12);
    EXPECT_EQ(director->getRunningScene(), scene);
    // An empty factory removes the name.
    SceneRouter::registerScene(SceneRouter::DOWNLOAD_SCENE, nullptr);
    EXPECT_FALSE(SceneRouter::isRegistered(SceneRouter::DOWNLOAD_SCENE));
}

}  // namespace
