/*
 * Looks a scene name up in a static table of factories, runs the factory found and hands its scene
 * to the director, directly or wrapped in a fade.
 */
#include "play/scene/SceneRouter.h"

#include "library/SystemUtility.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/transitions/TransitionFade.h"

namespace murex {

std::map<std::string, SceneRouter::Factory> SceneRouter::factories;
std::string SceneRouter::lastRequestedScene;

void SceneRouter::registerScene(const std::string& name, Factory factory) {
    if (factory) {
        factories[name] = std::move(factory);
    } else {
        factories.erase(name);
    }
}

bool SceneRouter::isRegistered(const std::string& name) { return factories.count(name) != 0; }

bool SceneRouter::replaceScene(const std::string& name, float fadeDuration) {
    // Stored before the lookup, so the name can be read back even when this call returns false.
    lastRequestedScene = name;
    auto found = factories.find(name);
    // An unknown name and a factory that gives null both end as null here, so one check covers
    // both before the director is touched.
    engine::Scene* scene = found == factories.end() ? nullptr : found->second();
    if (!scene) {
        vexelLib::SystemUtility::log("SceneRouter: no scene " + name);
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    if (fadeDuration > 0) {
        director->replaceScene(engine::TransitionFade::create(fadeDuration, scene));
    } else {
        director->replaceScene(scene);
    }
    return true;
}

const std::string& SceneRouter::getLastRequestedScene() { return lastRequestedScene; }

}  // namespace murex
