#pragma once

#include "library/SceneBase.h"

namespace engine {
class AssetsManager;
class EventAssetsManager;
class EventListenerCustom;
class Scene;
}  // namespace engine

namespace murex {

class LoadingBar;

// The screen between the title and song selection: after 1 s it brings the downloadable
// game data up to date with the engine's asset updater (every file checked against the
// manifest's MD5), checks that the master database opened and holds its reference song,
// and compares the app's version code with the required version that came with the
// assets. Then song selection; an unusable master database goes back to the title (with
// everything downloaded removed); an app that is too old gets the blocking "App update
// required." popup. A scene layer in the scene createScene() makes; main thread only.
//
// Decisions:
// - After the fifth update failure of a run (four retries of the failed assets) the
//   screen takes the failure path: it goes on with the data on the device when there is a
//   master database, else back to the title.
// - A failure with nothing to fetch again (the update could not be stored) counts as any
//   other: each retry tries to put it in place again, and the fifth failure ends the same.
// - The version gate reads the version file of the set in use (the updater's storage holds
//   only the applied set, whole; else the package's).
// - The scene leaves at most once: events after the decision change nothing.
class LoadingScene : public vexelLib::SceneBase {
public:
    static constexpr const char* LOCAL_MANIFEST = "tessaroll.manifest";
    static constexpr const char* STORAGE_FOLDER = "tessaroll.manifest";
    static constexpr const char* VERSION_FILE = "version_android.txt";
    static constexpr int REFERENCE_SONG_ID = 1000;
    static constexpr float START_DELAY = 1.0f;
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr int MAX_RETRIES = 4;
    static constexpr float QUESTIONNAIRE_RESET_PERCENT = 3.0f;
    static constexpr const char* START_KEY = "LoadingScene::checkAssets";
    static constexpr const char* UPDATE_POPUP_NAME = "updateRequiredPopup";

    // The name of the scene createScene() makes.
    static constexpr const char* SCENE_NAME = "LoadingScene";
    static engine::Scene* createScene();
    static LoadingScene* create();
    bool init() override;
    void onExit() override;
    ~LoadingScene() override;

    // Creates the asset updater and starts the update.
    void checkAssets();
    // The update could not run or failed for good.
    void _updateAssetFailed();
    // The master-database check and the version gate.
    void _checkRequiredVersion();
    // The last steps before song selection.
    void _gotoMusicSelectScene();

    LoadingBar* getLoadingBar() const { return loadingBar; }
    engine::AssetsManager* getAssetsManager() const { return assetsManager; }

    // Update failures of this run (process-wide, kept across scenes).
    static int getUpdateFailedCount() { return updateFailedCount; }
#ifdef GAME_TEST_BUILD
    static void resetForTest() { updateFailedCount = 0; }
#endif

protected:
    LoadingScene() = default;

private:
    void _onUpdaterEvent(engine::EventAssetsManager* event);
    void _gotoTopScene();
    void _releaseUpdater();

    engine::AssetsManager* assetsManager = nullptr;
    engine::EventListenerCustom* assetsListener = nullptr;
    LoadingBar* loadingBar = nullptr;
    bool leaving = false;

    static int updateFailedCount;
};

}  // namespace murex
