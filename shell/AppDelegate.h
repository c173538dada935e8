#pragma once

#include <functional>

#include "platform/engine/base/Application.h"

namespace engine {
class EventListenerCustom;
class Scene;
}  // namespace engine

namespace murex {

// The game's application object. The native start-up hook (engine::applicationStartupHook,
// defined with it) makes the one instance and hands it to engine::keepApplication, which
// owns it; the engine calls it on the main thread only.
//
// Launch: sprite sheets, the four named shader programs, 60 frames per second, the
// application's own per-frame update (the audio kit), the 960 x 540 design size, the
// renderer-recreated listener, the download folder last on the search paths, the audio
// manager, then the splash screen. Background: the animation stops and the audio pauses;
// a play scene whose play is running (state 3) also opens its pause layer.
class AppDelegate : public engine::Application {
public:
    static constexpr const char* WINDOW_TITLE = "Tessaroll";
    static constexpr const char* DOWNLOAD_FOLDER = "Downloads/";
    static constexpr double ANIMATION_INTERVAL = 0.016666668;

    AppDelegate() = default;
    // Removes the renderer-recreated listener, shuts the audio kit down through the audio
    // manager (making the manager first if it never existed) and stops the update.
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // Rebuilds the four programs in place: the cached objects stay, so every sprite that
    // uses them draws again after a lost GL context.
    void onRendererRecreated();
    // The audio kit's per-frame update; dt is not used.
    void update(float dt);

    engine::EventListenerCustom* getRendererRecreatedListener() const {
        return rendererRecreatedListener;
    }

    // The four programs by name, in the order they are made.
    static const char* const PROGRAM_NAMES[4];

private:
    // Null until the launch has finished; owned by the event dispatcher, retained here.
    engine::EventListenerCustom* rendererRecreatedListener = nullptr;
    bool updateScheduled = false;
};

}  // namespace murex
