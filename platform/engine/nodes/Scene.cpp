/*
 * Keeps the scene's list of cameras: the constructor makes the default camera and puts it first,
 * entering cameras are appended, and the list is sorted by depth only when getCameras is next
 * called. The scene retains the default camera alone; the others are plain pointers that must be
 * taken out before they die.
 */
#include "platform/engine/nodes/Scene.h"

#include <algorithm>

#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Camera.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size& size = Director::getInstance()->getWinSize();
    _defaultCamera = Camera::createOrthographic(size.width, size.height, -1024.0f, 1024.0f);
    _defaultCamera->retain();
    _cameras.push_back(_defaultCamera);
}

Scene::~Scene() {
    _cameras.clear();
    _defaultCamera->release();
}

Scene* Scene::create() { return createObject<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

const std::vector<Camera*>& Scene::getCameras() const {
    if (_camerasDirty) {
        // Equal depths must keep their entry order, which std::sort would not promise.
        std::stable_sort(_cameras.begin(), _cameras.end(), [](const Camera* a, const Camera* b) {
            return a->getDepth() < b->getDepth();
        });
        _camerasDirty = false;
    }
    return _cameras;
}

void Scene::_addCamera(Camera* camera) {
    if (std::find(_cameras.begin(), _cameras.end(), camera) != _cameras.end()) return;
    _cameras.push_back(camera);
    _camerasDirty = true;
}

void Scene::_removeCamera(Camera* camera) {
    auto it = std::find(_cameras.begin(), _cameras.end(), camera);
    if (it != _cameras.end() && camera != _defaultCamera) _cameras.erase(it);
}

}  // namespace engine
