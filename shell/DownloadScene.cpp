/*
 * Runs one download for the selected song behind a progress bar and leaves for the play scene on
 * success, or for song selection from the error dialog. init() builds the nodes and schedules
 * _download(), which the retry button calls again. The transfer's callables share the alive flag
 * with this object, and the leaving flag lets only one screen change through.
 */
#include "shell/DownloadScene.h"

#include <new>

#include "data/GlobalVariables.h"
#include "data/MusicUtils.h"
#include "library/CreateFunc.h"
#include "library/LayoutUtil.h"
#include "library/SystemUtility.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/transitions/TransitionFade.h"
#include "play/scene/MusicPlayScene.h"
#include "select/scene/MusicSelectScene.h"
#include "shell/DownloadErrorDialog.h"
#include "shell/DownloadManager.h"
#include "shell/LoadingBar.h"

namespace murex {

engine::Scene* DownloadScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (DownloadScene* layer = create()) scene->addChild(layer);
    return scene;
}

DownloadScene* DownloadScene::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) DownloadScene(),
                                        [](DownloadScene* s) { return s->init(); });
}

// The flag itself outlives this object, because the transfer's callables hold shared copies of it.
DownloadScene::~DownloadScene() { *alive = false; }

bool DownloadScene::init() {
    if (!vexelLib::SceneBase::init()) return false;
    vexelLib::SystemUtility::log("DownloadScene::init");

    engine::Sprite* backdrop =
        vexelLib::LayoutUtil::createSprite(this, "music_play_white.png", engine::Vec2(480, 270), 0);
    backdrop->setColor(engine::Color3B(0, 0, 0));
    if (backdrop->getTexture()) backdrop->getTexture()->setAliasTexParameters();
    backdrop->setScaleX(960);
    backdrop->setScaleY(540);

    loadingBar = LoadingBar::create();
    if (!loadingBar) return false;
    loadingBar->setPosition(480, 270);
    addChild(loadingBar);

    errorDialog = DownloadErrorDialog::create();
    if (!errorDialog) return false;
    errorDialog->setRetryCallback([this] {
        // The bar and dialog are reset before _download(), since a file that is already current
        // reports success inside that call. Resetting afterwards would wipe the full bar.
        loadingBar->reset();
        errorDialog->setVisible(false);
        _download();
    });
    errorDialog->setBackCallback([this] { _gotoMusicSelectScene(); });
    addChild(errorDialog);
    errorDialog->setVisible(false);

    scheduleOnce([this](float) { _download(); }, START_DELAY, START_KEY);
    return true;
}

void DownloadScene::_download() {
    GlobalVariables* selection = GlobalVariables::getInstance();
    // Read on each attempt, so a retry uses the selection as it stands then.
    const FileInfo info = MusicUtils::getMusicFileInfo(selection->getSelectedMusicId(),
                                                       selection->getSelectedNoteId());
    std::shared_ptr<bool> guard = alive;
    DownloadManager::getInstance()->downloadMusic(
        info,
        [this, guard] {
            // The guard must be tested before any member is touched: once the scene is gone,
            // "this" dangles and only the captured flag is still valid.
            if (!*guard) return;
            loadingBar->setPercent(1.0f);
            _gotoMusicPlayScene();
        },
        [this, guard] {
            if (!*guard) return;
            errorDialog->setVisible(true);
        },
        [this, guard](float p) {
            if (!*guard) return;
            loadingBar->setPercent(p);
        });
}

bool DownloadScene::_replaceWith(engine::Scene* next) {
    if (!next) return false;
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(FADE_DURATION, next));
    return true;
}

void DownloadScene::_gotoMusicPlayScene() {
    // A second request during the fade would replace the scene again. The flag is set from the
    // result, so when no scene could be made it stays false and a later attempt is still possible.
    if (leaving) return;
    leaving = _replaceWith(MusicPlayScene::createScene());
}

void DownloadScene::_gotoMusicSelectScene() {
    if (leaving) return;
    leaving = _replaceWith(MusicSelectScene::createScene());
}

}  // namespace murex
