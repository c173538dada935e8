#pragma once

#include "library/SceneBase.h"

namespace engine {
class Scene;
}

namespace murex {

// The first screen after launch: the splash picture on white for a second, then a 2 s
// fade into the title screen. A scene layer in the scene createScene() makes; main thread
// only.
class SplashScene : public vexelLib::SceneBase {
public:
    static constexpr float SHOW_SECONDS = 1.0f;
    static constexpr float FADE_SECONDS = 2.0f;
    static constexpr const char* PICTURE_FILE = "Splash/splash.png";
    static constexpr const char* NEXT_KEY = "SplashScene::next";

    // The name of the scene createScene() makes.
    static constexpr const char* SCENE_NAME = "SplashScene";
    static engine::Scene* createScene();
    static SplashScene* create();
    bool init() override;

protected:
    SplashScene() = default;
};

}  // namespace murex
