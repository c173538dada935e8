#pragma once

#include <vector>

#include "platform/engine/nodes/Node.h"

namespace engine {

class Camera;

// The root of a scene graph. A scene ignores its anchor, has the window's size, and owns
// its default camera (flag DEFAULT, depth 0; not a child). User cameras are children
// anywhere below the scene; they count for the scene while they are running.
// Main thread only.
class Scene : public Node {
public:
    Scene();
    ~Scene() override;

    static Scene* create();
    // Node's init, then the window's size.
    bool init() override;
    bool isScene() const override { return true; }

    Camera* getDefaultCamera() const { return _defaultCamera; }
    // The default camera and every running user camera, by depth ascending (the drawing
    // order; ties keep the order in which the cameras entered, the default first).
    const std::vector<Camera*>& getCameras() const;

    // Scene transitions (a later addition) answer true: the director then leaves the
    // outgoing scene's exit to the transition and does not re-enter its incoming scene.
    virtual bool isTransitionScene() const { return false; }

    // Called by Camera::onEnter / onExit.
    void _addCamera(Camera* camera);
    void _removeCamera(Camera* camera);

private:
    Camera* _defaultCamera = nullptr;
    mutable std::vector<Camera*> _cameras;
    mutable bool _camerasDirty = false;
};

}  // namespace engine
