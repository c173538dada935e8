/*
 * Builds a scene with one layer that shows a picture over a stretched backdrop, then moves on by
 * itself. createScene() wraps the layer from create(), and init() does the layout and starts the
 * one-shot timer that leads to the title scene.
 */
#include "shell/SplashScene.h"

#include <algorithm>
#include <new>

#include "library/CreateFunc.h"
#include "library/LayoutUtil.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/transitions/TransitionFade.h"
#include "shell/TopScene.h"

namespace murex {

engine::Scene* SplashScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->setName(SCENE_NAME);
    if (SplashScene* layer = create()) scene->addChild(layer);
    return scene;
}

SplashScene* SplashScene::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) SplashScene(),
                                        [](SplashScene* s) { return s->init(); });
}

bool SplashScene::init() {
    if (!vexelLib::SceneBase::init()) return false;
    const engine::Size& screen = vexelLib::LayoutUtil::getScreenSize();
    const engine::Vec2& centre = vexelLib::LayoutUtil::getScreenCenterPosition();

    engine::Sprite* backdrop =
        vexelLib::LayoutUtil::createSprite(this, "music_play_white.png", centre, 0);
    // Nearest sampling keeps the texels from blending when the image is stretched.
    if (backdrop->getTexture()) backdrop->getTexture()->setAliasTexParameters();
    const engine::Size size = backdrop->getContentSize();
    // An image without a size is left unscaled, as the division needs a size above zero. A 10 wide
    // image on a 960 wide screen gets scale 96.
    if (size.width > 0 && size.height > 0) {
        backdrop->setScaleX(screen.width / size.width);
        backdrop->setScaleY(screen.height / size.height);
    }

    // Without the picture the backdrop still shows and the timer below still runs.
    engine::Sprite* picture = engine::Sprite::create(PICTURE_FILE);
    if (picture) {
        picture->setPosition(centre);
        addChild(picture, 1);
    }

    // The callback captures nothing of the layer. If the title scene cannot be made, this scene
    // stays on.
    scheduleOnce(
        [](float) {
            engine::Scene* title = TopScene::createScene();
            if (title)
                engine::Director::getInstance()->replaceScene(
                    engine::TransitionFade::create(FADE_SECONDS, title));
        },
        SHOW_SECONDS, NEXT_KEY);
    return true;
}

}  // namespace murex
