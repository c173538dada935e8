/*
 * Runs the loading steps as a chain: the delayed checkAssets() starts the updater, its events lead
 * to _checkRequiredVersion() or _updateAssetFailed(), and these end in a fade to another scene or
 * in a popup. The flag leaving is the latch they share: it is set when the outcome is fixed and
 * tested at the head of the steps, so late or repeated events fall through. The updater and its
 * listener are held by manual references that _releaseUpdater() gives back.
 */
#include "shell/LoadingScene.h"

#include <new>

#include "data/DataManager.h"
#include "data/GlobalVariables.h"
#include "data/MasterText.h"
#include "data/tables/PrivateKVS.h"
#include "library/AdmobManager.h"
#include "library/CommonPopup.h"
#include "library/CreateFunc.h"
#include "library/LayoutUtil.h"
#include "library/SystemUtility.h"
#include "library/Utility.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerCustom.h"
#include "platform/engine/files/AssetsManager.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/transitions/TransitionFade.h"
#include "select/scene/MusicSelectScene.h"
#include "shell/LoadingBar.h"
#include "shell/SaveDataFiles.h"
#include "shell/TopScene.h"

namespace murex {

// Finishing an update does not clear the count: after two failures and a success, the next scene
// has two retries left.
int LoadingScene::updateFailedCount = 0;

namespace {

void replaceWithFade(engine::Scene* scene) {
    if (!scene) return;
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(LoadingScene::FADE_SECONDS, scene));
}

}  // namespace

engine::Scene* LoadingScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->setName(SCENE_NAME);
    if (LoadingScene* layer = create()) scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) LoadingScene(),
                                        [](LoadingScene* s) { return s->init(); });
}

LoadingScene::~LoadingScene() { _releaseUpdater(); }

bool LoadingScene::init() {
    if (!vexelLib::SceneBase::init()) return false;
    vexelLib::SystemUtility::log("LoadingScene::init");

    const engine::Size& screen = vexelLib::LayoutUtil::getScreenSize();
    const engine::Vec2& centre = vexelLib::LayoutUtil::getScreenCenterPosition();
    engine::Sprite* backdrop =
        vexelLib::LayoutUtil::createSprite(this, "music_play_white.png", centre, 0);
    backdrop->setColor(engine::Color3B(0, 0, 0));
    if (backdrop->getTexture()) backdrop->getTexture()->setAliasTexParameters();
    backdrop->setScaleX(screen.width);
    backdrop->setScaleY(screen.height);

    loadingBar = LoadingBar::create();
    if (!loadingBar) return false;
    loadingBar->setPosition(centre);
    addChild(loadingBar, 1);

    scheduleOnce([this](float) { checkAssets(); }, START_DELAY, START_KEY);

    vexelLib::AdmobManager::getInstance()->initialize();
    return true;
}

void LoadingScene::onExit() {
    _releaseUpdater();
    vexelLib::SceneBase::onExit();
}

// Called from onExit() and again from the destructor; nulling each pointer makes the second pass
// do nothing. The listener goes first because its callback captures this scene and it listens to
// the updater released below.
void LoadingScene::_releaseUpdater() {
    if (assetsListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(assetsListener);
        assetsListener->release();
        assetsListener = nullptr;
    }
    if (assetsManager) {
        assetsManager->release();
        assetsManager = nullptr;
    }
}

void LoadingScene::checkAssets() {
    // A set assetsManager means an update was already started or tried here, so a second call does
    // not start another.
    if (leaving || assetsManager) return;
    const std::string storage =
        engine::FileUtils::getInstance()->getWritablePath() + STORAGE_FOLDER;
    assetsManager = engine::AssetsManager::create(LOCAL_MANIFEST, storage);
    if (!assetsManager) {
        _updateAssetFailed();
        return;
    }
    // create() hands back an autoreleased object; this reference keeps it past the current frame
    // and is paired with the release in _releaseUpdater().
    assetsManager->retain();
    if (!assetsManager->isLocalManifestLoaded()) {
        _updateAssetFailed();
        return;
    }
    // Accepts a downloaded file only when it exists and its digest equals the manifest's. The
    // strings are compared exactly, so both sides must write the hex digits in the same case.
    assetsManager->setVerifyCallback(
        [](const std::string& path, const engine::ManifestAsset& asset) {
            if (!engine::FileUtils::getInstance()->isFileExist(path)) return false;
            return vexelLib::SystemUtility::getMD5(path) == asset.md5;
        });
    assetsListener = engine::AssetsManager::createListener(
        assetsManager, [this](engine::EventAssetsManager* event) { _onUpdaterEvent(event); });
    assetsListener->retain();
    // Registered before update() so that no event of the run is missed, and tied to this node's
    // place in the scene graph.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        assetsListener, this);
    assetsManager->update();
}

void LoadingScene::_onUpdaterEvent(engine::EventAssetsManager* event) {
    if (leaving) return;
    using Code = engine::EventAssetsManager::EventCode;
    switch (event->getEventCode()) {
        case Code::ERROR_NO_LOCAL_MANIFEST:
        case Code::ERROR_DOWNLOAD_MANIFEST:
        case Code::ERROR_PARSE_MANIFEST:
            _updateAssetFailed();
            break;
        case Code::ALREADY_UP_TO_DATE:
        case Code::UPDATE_FINISHED:
            loadingBar->setGauge(1.0f);
            _checkRequiredVersion();
            break;
        case Code::UPDATE_PROGRESSION:
            // setPercent() never moves back, so a high figure reported for the manifest or the
            // version file would hold the gauge there through the other downloads. The event
            // counts to 100 and the bar to 1: 45 becomes 0.45.
            if (event->getAssetId() != VERSION_FILE &&
                event->getAssetId() != engine::AssetsManager::MANIFEST_ID)
                loadingBar->setPercent(event->getPercent() / 100.0f);
            break;
        case Code::UPDATE_FAILED: {
            // before holds the count without this failure: 0 to 3 fetch the failed assets again,
            // and 4, the fifth failure, gives up and clears the count so that a later scene has
            // all its retries.
            const int before = updateFailedCount++;
            if (before < MAX_RETRIES) {
                assetsManager->downloadFailedAssets();
            } else {
                updateFailedCount = 0;
                _updateAssetFailed();
            }
            break;
        }
        // These report a step or a single asset; the run as a whole ends in one of the codes
        // above, so nothing is decided here.
        case Code::NEW_VERSION_FOUND:
        case Code::ASSET_UPDATED:
        case Code::ERROR_UPDATING:
        case Code::ERROR_DECOMPRESS:
            break;
    }
}

void LoadingScene::_updateAssetFailed() {
    if (leaving) return;
    vexelLib::SystemUtility::log("LoadingScene::_updateAssetFailed");
    // Existence only picks the path; whether the database can be used is tested in
    // _checkRequiredVersion().
    if (vexelLib::DataManager::getMasterDataManager()->isFileExist()) {
        _checkRequiredVersion();
    } else {
        _gotoTopScene();
    }
}

void LoadingScene::_checkRequiredVersion() {
    if (leaving) return;
    vexelLib::DataManager* master = vexelLib::DataManager::getMasterDataManager();
    master->open();
    // Opening alone does not prove the content: a database without the reference row gives an
    // empty id and is refused as well.
    const bool sound = master->isValid() && !master->get("music", REFERENCE_SONG_ID, "id").empty();
    if (!sound) {
        // Closed before the folder is deleted, so that no handle stays open on a file inside it.
        master->close();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->removeDirectory(files->getWritablePath() + STORAGE_FOLDER);
        _gotoTopScene();
        return;
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Without a version file there is no gate, and the required version in GlobalVariables is left
    // as it was.
    if (!files->isFileExist(VERSION_FILE)) {
        _gotoMusicSelectScene();
        return;
    }
    const int required = vexelLib::Utility::toInt(files->getStringFromFile(VERSION_FILE));
    GlobalVariables::getInstance()->setRequiredVersion(required);
    // An equal version passes: with 120 required, 120 goes on and 119 gets the popup.
    if (vexelLib::SystemUtility::getVersionCode() >= required) {
        _gotoMusicSelectScene();
        return;
    }
    leaving = true;  // the popup is final: nothing else starts from here
    CommonPopup* popup = CommonPopup::create1LineMessage1ButtonPopup(
        MasterText::getText(TextId::AppUpdateRequired), MasterText::getText(TextId::Update),
        [] { vexelLib::SystemUtility::openStorePage(); });
    if (!popup) return;
    popup->setName(UPDATE_POPUP_NAME);
    addChild(popup, 100);
    popup->open(false);
}

void LoadingScene::_gotoMusicSelectScene() {
    if (leaving) return;
    leaving = true;
    PrivateKVS* settings = PrivateKVS::getInstance();
    // Has to come before forgetPreviousWhenOpened(), which deletes the kept copy only when the
    // player database is already open and has not failed; in the other order "data.db.previous"
    // could stay behind.
    settings->convert();
    // The first read of the player database: a restored file has now opened.
    SaveDataFiles::forgetPreviousWhenOpened();
    settings->setVersion(vexelLib::SystemUtility::getVersionCode());
    // The draw runs from 0 to 100, so about 3 visits in 100 store false; the others leave the
    // setting as it is.
    if (engine::Random::real(0.0f, 100.0f) < QUESTIONNAIRE_RESET_PERCENT)
        settings->setShowQuestionnaire(false);
    replaceWithFade(MusicSelectScene::createScene());
}

// Unlike the way to song selection, this one writes no player settings and leaves a kept
// "data.db.previous" alone.
void LoadingScene::_gotoTopScene() {
    if (leaving) return;
    leaving = true;
    replaceWithFade(TopScene::createScene());
}

}  // namespace murex
