/*
 * Keeps a process-wide map from scene names to factories and makes scenes from it on demand. A
 * name has to be registered before it is asked for. replaceWithFade() goes through createScene()
 * and touches the director only once it holds a scene.
 */
#include "shell/SceneRegistry.h"

#include "library/SystemUtility.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/transitions/TransitionFade.h"

namespace murex {

// The map is built on the first call, so a registration made during static initialization of
// another source still finds it constructed.
std::map<std::string, SceneRegistry::Factory>& SceneRegistry::_factories() {
    static std::map<std::string, Factory> map;
    return map;
}

void SceneRegistry::registerScene(const std::string& name, Factory factory) {
    if (factory)
        _factories()[name] = std::move(factory);
    else
        _factories().erase(name);
}

bool SceneRegistry::hasScene(const std::string& name) { return _factories().count(name) != 0; }

engine::Scene* SceneRegistry::createScene(const std::string& name) {
    auto it = _factories().find(name);
    if (it == _factories().end()) return nullptr;
    // registerScene() stores no empty factory, so this call cannot throw std::bad_function_call.
    return it->second();
}

bool SceneRegistry::replaceWithFade(const std::string& name, float seconds) {
    engine::Scene* scene = createScene(name);
    if (!scene) {
        vexelLib::SystemUtility::log("SceneRegistry: no scene " + name);
        return false;
    }
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(seconds, scene));
    return true;
}

}  // namespace murex
