#pragma once

#include <memory>

#include "library/SceneBase.h"

namespace engine {
class Scene;
}

namespace murex {

class DownloadErrorDialog;
class LoadingBar;

// The screen between song selection and the play when the chosen song's audio is missing
// or stale: after 1 s it fetches the audio of the current selection through the download
// manager, shows the progress on a loading bar and fades into the play scene; a failure
// shows the error dialog, whose buttons retry or go back to song selection (each screen
// change a 0.5 s fade). A scene layer in the scene that
// createScene() makes; main thread only. Callbacks of a transfer that ends after the
// screen is gone do nothing.
class DownloadScene : public vexelLib::SceneBase {
public:
    static constexpr float START_DELAY = 1.0f;
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr const char* START_KEY = "DownloadScene::_download";

    static engine::Scene* createScene();
    static DownloadScene* create();
    bool init() override;
    ~DownloadScene() override;

    // Starts (or restarts) the transfer for the current selection.
    void _download();
    // A 0.5 s fade into a new play scene (once).
    void _gotoMusicPlayScene();

    LoadingBar* getLoadingBar() const { return loadingBar; }
    DownloadErrorDialog* getErrorDialog() const { return errorDialog; }

protected:
    DownloadScene() = default;

private:
    // Fades to the scene; false when there is none.
    bool _replaceWith(engine::Scene* next);
    void _gotoMusicSelectScene();

    LoadingBar* loadingBar = nullptr;
    DownloadErrorDialog* errorDialog = nullptr;
    bool leaving = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace murex
