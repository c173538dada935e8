/*
 * Assembles a play from the selected song and chart and connects its parts. init first checks that
 * the chart and audio can be used; if not, it builds nothing and the scene leaves for song
 * selection once its entry transition is over. Otherwise it creates cameras, layers and
 * controller, and play begins when update is scheduled, after the tutorial if one is due. The
 * controller reports back through callbacks, which open the result, retry or leave. Pausing and
 * the result share the colour layer, which darkens the field and holds touches back.
 */
#include "play/scene/MusicPlayScene.h"

#include <new>
#include <vector>

#include "data/CourseUtils.h"
#include "data/GlobalVariables.h"
#include "data/MusicUtils.h"
#include "data/UserData.h"
#include "data/tables/MasterNote.h"
#include "data/tables/PrivateKVS.h"
#include "library/AddColorSprite.h"
#include "library/Button.h"
#include "library/HsvSprite.h"
#include "library/LayoutUtil.h"
#include "library/SystemUtility.h"
#include "library/TouchUtil.h"
#include "library/Tween.h"
#include "library/Utility.h"
#include "platform/audio/CkSound.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/nodes/Camera.h"
#include "platform/engine/rendering/BlendFunc.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/rendering/TextureCache.h"
#include "platform/engine/transitions/TransitionFade.h"
#include "play/manager/MusicPlayManagerNormal.h"
#include "play/manager/TouchManager.h"
#include "play/notes/Note.h"
#include "play/notes/NoteInfo.h"
#include "play/result/ResultLayer.h"
#include "play/scene/MusicPlayEnding.h"
#include "play/scene/MusicPlayForegroundLayer.h"
#include "play/scene/MusicPlayPauseLayer.h"
#include "play/scene/TutorialLayer.h"
#include "play/views/NoteLayer.h"
#include "select/scene/MusicSelectScene.h"

namespace murex {

namespace {

using engine::Vec2;
using vexelLib::LayoutUtil;
using vexelLib::Tween;

std::string number(int value) { return vexelLib::Utility::toString<int>(value); }

void replaceWithFade(engine::Scene* next) {
    // With no next scene the current one stays; if only the fade cannot be made, the change
    // happens without it.
    if (!next) {
        vexelLib::SystemUtility::log("MusicPlayScene: no scene to go to");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    if (engine::Scene* fade = engine::TransitionFade::create(MusicPlayScene::FADE_DURATION, next)) {
        director->replaceScene(fade);
    } else {
        director->replaceScene(next);
    }
}

}  // namespace

MusicPlayScene* MusicPlayScene::createScene() {
    MusicPlayScene* scene = new (std::nothrow) MusicPlayScene();
    // A play that cannot start still comes back as a scene, since init then returns true with
    // failure filled in. Null is left for a failed allocation or a failed base init.
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

MusicPlayScene::~MusicPlayScene() {
    // The ending keeps a plain pointer to the controller, so it goes first. After onExit both are
    // already null and this does nothing; it matters for a scene that was created but never shown.
    ending.reset();
    delete manager;
    manager = nullptr;
}

// Returns an empty string when the play can start, otherwise the reason for the log. The tests
// build on each other: chart record, notes, file name, path, readable audio.
std::string MusicPlayScene::checkPlayable() {
    GlobalVariables* selection = GlobalVariables::getInstance();
    const int musicId = selection->getSelectedMusicId();
    const int chartId = selection->getSelectedNoteId();
    const NoteData chart = MasterNote::getInstance()->get(chartId);
    // The test for 0 is not redundant: with a selected id of 0, an empty record with id 0 would
    // pass the comparison.
    if (chart.id == 0 || chart.id != chartId)
        return "chart " + number(chartId) + " is not in the master data";

    bool hasMusic = false;
    {
        NoteInfo info(chart.data);
        if (!info.isValid())
            return "chart " + number(chartId) + " does not parse: " + info.getError();
        // The loop has no early exit, because it also releases the notes the parser made; stopping
        // at the first BgmStart would leak the rest.
        for (Note* note : info.getNotes()) {
            hasMusic = hasMusic || note->getType() == NoteType::BgmStart;
            Note::release(note);
        }
    }
    // A chart that never starts the music needs no audio file, so it is playable as it stands.
    if (!hasMusic) return "";

    const FileInfo file = MusicUtils::getMusicFileInfo(musicId, chartId);
    if (file.fileName.empty()) return "song " + number(musicId) + " has no usable audio file name";
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file.fileName);
    if (path.empty() || !engine::FileUtils::getInstance()->isFileExist(path))
        return "the audio \"" + file.fileName + "\" of chart " + number(chartId) + " is missing";
    // A file can exist and still not be playable audio, so it is opened as a stream once and
    // closed again.
    CkSound* probe = CkSound::newStreamSound(path.c_str(), kCkPathType_FileSystem);
    if (!probe)
        return "the audio \"" + file.fileName + "\" of chart " + number(chartId) +
               " cannot be read";
    probe->destroy();
    return "";
}

bool MusicPlayScene::init() {
    if (!engine::Scene::init()) return false;
    vexelLib::SystemUtility::log("MusicPlayScene::init");
    setName(NAME);

    failure = checkPlayable();
    if (!failure.empty()) {
        vexelLib::SystemUtility::log("MusicPlayScene: the play cannot start: " + failure);
        return true;
    }

    _buildCameras();
    _buildBackground();

    // Drawing order of the scene's children: notes 2, display 3, stop button 4, colour layer 5,
    // pause panel 6, result 7, tutorial 8. The colour layer thus covers the field and the stop
    // button but stays below the panels.
    noteLayer = NoteLayer::create();
    noteLayer->setCameraMask(FIELD_CAMERA_FLAG, true);
    addChild(noteLayer, 2);
    foregroundLayer = MusicPlayForegroundLayer::create();
    MusicPlayForegroundLayer::SceneHooks hud;
    hud.showColorLayer = [this] { showColorLayer(); };
    hud.hideColorLayer = [this] { hideColorLayer(); };
    hud.setHardColorLayer = [this](float gauge) { setHardColorLayer(gauge); };
    foregroundLayer->setSceneHooks(std::move(hud));
    addChild(foregroundLayer, 3);

    touchManager = TouchManager::getInstance();
    // The tracker is shared between scenes, so touches left over from an earlier play are cleared
    // before this scene's listener feeds it.
    touchManager->reset();
    // Makes the listener for one touch phase: two fingers landing together become two begin calls,
    // each with its own id and position.
    auto forward = [](void (TouchManager::*phase)(int, float, float)) {
        return [phase](const std::vector<engine::Touch*>& touches) {
            TouchManager* tracker = TouchManager::getInstance();
            for (engine::Touch* touch : touches)
                (tracker->*phase)(touch->getId(), touch->getLocation().x, touch->getLocation().y);
        };
    };
    vexelLib::TouchUtil::addEventListenerTouchAllAtOneceAllArea(
        this, forward(&TouchManager::begin), forward(&TouchManager::move),
        forward(&TouchManager::end), forward(&TouchManager::cancel));

    _buildColorLayer();

    resultLayer = ResultLayer::create();
    resultLayer->setVisible(false);
    resultLayer->setPositionY(RESULT_HIDDEN_Y);
    addChild(resultLayer, 7);

    // Comes after the note, display and result layers, because the controller and the ending take
    // pointers to them.
    _buildController();

    stopButton = vexelLib::Button::create("music_play_stop.png", "", true);
    stopButton->setPosition(890, 420);
    stopButton->setOnTouchEnd([this] {
        if (manager && manager->canPause()) showPauseLayer();
    });
    addChild(stopButton, 4);

    pauseLayer = MusicPlayPauseLayer::create();
    pauseLayer->setVisible(false);
    addChild(pauseLayer, 6);

    // The display drew its full hard gauge before its hooks were set, so the first tint is applied
    // here; a saturation of 1 matches that full gauge.
    if (PrivateKVS::getInstance()->getHard() || CourseUtils::isCourseMode())
        background->setHsv(HARD_HUE, 1, 1);

    _startTutorialOrPlay();
    return true;
}

void MusicPlayScene::_buildCameras() {
    // Covers the 960 by 540 design area without perspective. Its depth of 254 is below the field
    // camera's 255, so the notes are drawn over the background.
    backgroundCamera = engine::Camera::createOrthographic(960, 540, -1024, 1024);
    backgroundCamera->setCameraFlag(static_cast<engine::CameraFlag>(BACKGROUND_CAMERA_FLAG));
    backgroundCamera->setDepth(254);
    addChild(backgroundCamera);

    fieldCamera = engine::Camera::createPerspective(60, 16.0f / 9.0f, 1, 10000);
    fieldCamera->setCameraFlag(static_cast<engine::CameraFlag>(FIELD_CAMERA_FLAG));
    // Camera and target share x 480, the middle of the 960 wide picture, so the field is not seen
    // from the side. Looking from y 0 up to y 320 tilts the view, and distant notes look smaller.
    fieldCamera->setPosition3D(engine::Vec3(480, 0, 550));
    fieldCamera->lookAt(engine::Vec3(480, 320, 0), engine::Vec3(0, 1, 0));
    fieldCamera->setDepth(255);
    addChild(fieldCamera);
}

void MusicPlayScene::_buildBackground() {
    engine::Node* node = LayoutUtil::createNode(this, Vec2(0, 0), 0, true);
    background = vexelLib::HsvSprite::createWithSpriteFrameName("music_play_background.png");
    background->setPosition(480, 270);
    background->setHsv(0, 1, 1);
    node->addChild(background, 0);
    LayoutUtil::createSprite(node, "music_play_judge.png", Vec2(480, 100), 0);
    LayoutUtil::createSprite(node, "music_play_line.png", Vec2(960, 0), Vec2(1, 0), 0);
    engine::Sprite* left =
        LayoutUtil::createSprite(node, "music_play_line.png", Vec2(0, 0), Vec2(0, 0), 0);
    left->setFlippedY(true);
    // Set last, so that it reaches the children already added above.
    node->setCameraMask(BACKGROUND_CAMERA_FLAG, true);
}

void MusicPlayScene::_buildColorLayer() {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(COLOR_LAYER_TEXTURE);
    if (texture) {
        engine::Texture2D::TexParams params;
        params.minFilter = engine::Texture2D::Filter::LINEAR;
        params.magFilter = engine::Texture2D::Filter::LINEAR;
        params.wrapS = engine::Texture2D::Wrap::REPEAT;
        params.wrapT = engine::Texture2D::Wrap::REPEAT;
        texture->setTexParameters(params);
        colorLayer =
            vexelLib::AddColorSprite::createWithTexture(texture, engine::Rect(0, 0, 960, 540));
    }
    if (!colorLayer) {
        // Without its picture the layer only keeps the touches off the field.
        colorLayer = vexelLib::AddColorSprite::createWithTexture(
            engine::Texture2D::createWithSize(960, 540, COLOR_LAYER_TEXTURE),
            engine::Rect(0, 0, 960, 540));
    }
    colorLayer->setPosition(480, 270);
    // This blend multiplies what lies below by the layer's colour: a white pixel leaves it
    // unchanged, a half-grey one turns 0.8 into 0.4. The add colour is 1 at rest and goes to 0 as
    // the layer is shown.
    colorLayer->setBlendFunc(
        engine::BlendFunc{engine::BlendFactor::ZERO, engine::BlendFactor::SRC_COLOR});
    colorLayer->setVisible(false);
    colorLayer->setAddColor(1);
    // While shown it keeps every touch from the field.
    vexelLib::TouchUtil::addEventListenerTouchOneByOne(
        colorLayer, vexelLib::TouchUtil::PlainCallback([] {}),
        vexelLib::TouchUtil::PlainCallback([] {}), vexelLib::TouchUtil::PlainCallback([] {}),
        vexelLib::TouchUtil::PlainCallback([] {}), true);
    addChild(colorLayer, 5);
}

// The course controller also receives the closing slide, which the normal one does not need. The
// ending is made after the controller because it takes its pointer, and the callbacks are set once
// both exist.
void MusicPlayScene::_buildController() {
    auto show = [this] { _showResultLayer(); };
    if (CourseUtils::isCourseMode()) {
        manager = new MusicPlayManagerCourse(
            noteLayer, foregroundLayer, resultLayer, show,
            [this](std::function<void()> f) { closeResultLayer(std::move(f)); });
    } else {
        manager = new MusicPlayManagerNormal(noteLayer, foregroundLayer, resultLayer, show);
    }
    MusicPlayEnding::SceneHooks hooks;
    hooks.showResult = show;
    hooks.closeResult = [this](std::function<void()> f) { closeResultLayer(std::move(f)); };
    ending.reset(new MusicPlayEnding(manager, resultLayer, std::move(hooks)));
    manager->setOnResult([this](const ResultData& result) { ending->onResult(result); });
    manager->setOnLeave([this] { ending->onLeave(); });
    manager->setOnRetry([this] { _retry(); });
}

void MusicPlayScene::_startTutorialOrPlay() {
    PrivateKVS* settings = PrivateKVS::getInstance();
    // Nothing moves until update is scheduled, since update is what drives the controller. The
    // three paths each schedule it once: at once, after marking the tutorial finished for English
    // users, or when the tutorial is closed.
    if (!settings->isTutorial()) {
        scheduleUpdate();
        return;
    }
    if (UserData::getInstance()->isEnglish()) {
        settings->finishTutorial();
        scheduleUpdate();
        return;
    }
    tutorialLayer = TutorialLayer::create();
    addChild(tutorialLayer, 8);
    tutorialLayer->setOnCloseCallback([this] {
        PrivateKVS::getInstance()->finishTutorial();
        // The layer removes itself right after this.
        tutorialLayer = nullptr;
        scheduleUpdate();
    });
    tutorialLayer->show(false);
}

void MusicPlayScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    vexelLib::SystemUtility::setMultiTouchEnable(true);
    // Not done in init, where the caller has yet to put this scene in place; its own scene change
    // would follow and bring the failed play back.
    if (!failure.empty()) _leaveForSongSelection();
}

void MusicPlayScene::_leaveForSongSelection() {
    if (leaving) return;
    leaving = true;
    replaceWithFade(MusicSelectScene::createScene());
}

void MusicPlayScene::update(float dt) {
    // The controller runs first, so it sees the touches as they stood before the tracker's own
    // update.
    if (manager) manager->update(dt);
    if (touchManager) touchManager->update();
}

void MusicPlayScene::onExit() {
    engine::Scene::onExit();
    // Taken down as soon as the scene leaves the stage, not when its memory is freed. From here on
    // manager is null, which is why the button and tween callbacks test it.
    ending.reset();
    delete manager;
    manager = nullptr;
}

void MusicPlayScene::_retire() {
    if (!manager) return;
    manager->retire();
    // The ending is told only if the controller really entered the Retired state, because the flag
    // sends the player to song selection.
    if (manager->getState() == MusicPlayManager::Retired && ending) ending->setRetired();
}

// A retry is a new scene built from the same selection, so notes, score and gauge need no
// resetting.
void MusicPlayScene::_retry() { replaceWithFade(MusicPlayScene::createScene()); }

// ---- Pause ----

void MusicPlayScene::showPauseLayer() {
    if (!manager || !pauseLayer) return;
    vexelLib::SystemUtility::setMultiTouchEnable(false);
    // The play stops before the panel starts to move. The stop button stays locked until the
    // closing slide ends, so the panel cannot be opened twice.
    manager->pause();
    stopButton->setLockTouch(true);
    pauseLayer->setLockTouch(true);
    pauseLayer->setOnRetireCallback([this] { _retire(); });
    pauseLayer->setOnCloseCallback([this] { closePauseLayer(); });
    pauseLayer->setOnRetryCallback([this] {
        if (manager) manager->retry();
    });

    MusicPlayPauseLayer* layer = pauseLayer;
    // The start position is set here because init leaves the panel where it was created, only
    // invisible. The buttons unlock when the slide is over.
    Tween::single(SLIDE_DURATION)
        ->_visible(true)
        ->_xy(layer->getPositionX(), PAUSE_HIDDEN_Y)
        ->xy(layer->getPositionX(), 0)
        ->easeBackOut()
        ->onComplete([layer] { layer->setLockTouch(false); })
        ->play(layer, 0);

    vexelLib::AddColorSprite* color = colorLayer;
    // The add colour runs against the progress: at 0.25 it is 0.75, at the end exactly 0.
    Tween::single(SLIDE_DURATION)
        ->_visible(true)
        ->onUpdate([color](float t) { color->setAddColor(1 - t); })
        ->easeSineOut()
        ->onComplete([color] { color->setAddColor(0); })
        ->play(color, 0);
}

void MusicPlayScene::closePauseLayer() {
    if (!pauseLayer) return;
    vexelLib::SystemUtility::setMultiTouchEnable(true);
    // Locked at once, so that a second tap during the slide cannot close again or retire. The
    // controller resumes only when the panel is out of view.
    pauseLayer->setLockTouch(true);

    MusicPlayPauseLayer* layer = pauseLayer;
    Tween::single(SLIDE_DURATION)
        ->xy(layer->getPositionX(), PAUSE_HIDDEN_Y)
        ->easeBackIn()
        ->onComplete([this, layer] {
            stopButton->setLockTouch(false);
            if (manager) manager->resume();
            layer->setVisible(false);
        })
        ->play(layer, 0);

    vexelLib::AddColorSprite* color = colorLayer;
    Tween::single(SLIDE_DURATION)
        ->onUpdate([color](float t) { color->setAddColor(t); })
        ->easeSineIn()
        ->onComplete([color] {
            color->setAddColor(1);
            // Left visible, the layer would go on keeping touches from the field.
            color->setVisible(false);
        })
        ->play(color, 0);
}

// ---- Result ----

void MusicPlayScene::_showResultLayer() {
    vexelLib::SystemUtility::setMultiTouchEnable(false);
    // All touch events are off during the slide. The colour tween turns them on again, and since
    // both tweens last SLIDE_DURATION, the result is then in place.
    vexelLib::TouchUtil::disableEventDispatcher();
    ResultLayer* layer = resultLayer;
    Tween::single(SLIDE_DURATION)
        ->_visible(true)
        ->xy(layer->getPositionX(), 0)
        ->easeBackOut()
        ->play(layer, 0);

    vexelLib::AddColorSprite* color = colorLayer;
    Tween::single(SLIDE_DURATION)
        ->_visible(true)
        ->onUpdate([color](float t) { color->setAddColor(1 - t); })
        ->easeSineOut()
        ->onComplete([color] {
            color->setAddColor(0);
            vexelLib::TouchUtil::enableEventDispatcher();
        })
        ->play(color, 0);
}

void MusicPlayScene::closeResultLayer(std::function<void()> f) {
    vexelLib::TouchUtil::disableEventDispatcher();
    ResultLayer* layer = resultLayer;
    Tween::single(SLIDE_DURATION)
        ->xy(layer->getPositionX(), RESULT_HIDDEN_Y)
        ->easeBackIn()
        ->onComplete([f] {
            // Events return before f runs: f may replace the scene, and the next one would
            // otherwise start without touches. An empty f just slides the result out.
            vexelLib::TouchUtil::enableEventDispatcher();
            if (f) f();
        })
        ->play(layer, 0);
}

// ---- Background tints ----

void MusicPlayScene::showColorLayer() {
    vexelLib::HsvSprite* sprite = background;
    Tween::single(SLIDE_DURATION)
        ->onUpdate([sprite](float t) { sprite->setHsv(t * 20, t + 1, t + 1); })
        ->play(sprite, 0);
}

void MusicPlayScene::hideColorLayer() {
    vexelLib::HsvSprite* sprite = background;
    Tween::single(SLIDE_DURATION)
        ->onUpdate([sprite](float t) {
            // Runs the same tint backwards, from 20, 2, 2 to the plain 0, 1, 1.
            const float s = 1 - t;
            sprite->setHsv(s * 20, s + 1, s + 1);
        })
        ->play(sprite, 0);
}

// The gauge is used as saturation: at 0.4 the background keeps 40 % of its colour, and at 0 it is
// grey.
void MusicPlayScene::setHardColorLayer(float gauge) { background->setHsv(HARD_HUE, gauge, 1); }

}  // namespace murex
