#include "select/scene/MusicSelectScene.h"

#include <new>

#include "data/CourseUtils.h"
#include "data/GlobalVariables.h"
#include "data/SpecialUtils.h"
#include "data/UnknownUtils.h"

namespace murex {

bool MusicSelectScene::isShowAd = false;
bool MusicSelectScene::isShowQuestionnaire = false;

MusicSelectScene* MusicSelectScene::createScene() { return create(); }

MusicSelectScene* MusicSelectScene::create() {
    MusicSelectScene* scene = new (std::nothrow) MusicSelectScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool MusicSelectScene::init() {
    if (!engine::Scene::init()) return false;
    UnknownUtils::checkJustBeforeUnlockMusic();

    if (SpecialUtils::isOpen())
        stageMode = Special;
    else if (UnknownUtils::getOpenedUnknownMusicId() > 0)
        stageMode = Unknown;
    else
        stageMode = Normal;

    GlobalVariables* selection = GlobalVariables::getInstance();
    if (stageMode != Normal) {
        musicMode = true;
        selection->setSelectedCourseId(0);
        selection->setEnableMusicFilter(false);
    } else {
        musicMode = !CourseUtils::isCourseMode();
        selection->setEnableMusicFilter(true);
    }
    setCascadeOpacityEnabled(true);
    return true;
}

}  // namespace murex
