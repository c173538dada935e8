/*
 * Creates cameras, converts between world and window points, and keeps each camera registered with
 * the scene it is in. The projection is fixed by the init call, while the view matrix is computed
 * afresh from the current position and aim, so moving a camera needs no update step. Registration
 * starts in onEnter and ends in onExit.
 */
#include "platform/engine/nodes/Camera.h"

#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Scene.h"

namespace engine {

Camera* Camera::createPerspective(float fieldOfView, float aspectRatio, float nearPlane,
                                  float farPlane) {
    auto* camera = new Camera();
    // On success the autorelease pool takes over the new reference, so a caller that keeps the
    // camera must retain it; a failed init is deleted at once.
    if (camera->initPerspective(fieldOfView, aspectRatio, nearPlane, farPlane)) {
        camera->autorelease();
        return camera;
    }
    delete camera;
    return nullptr;
}

Camera* Camera::createOrthographic(float width, float height, float nearPlane, float farPlane) {
    auto* camera = new Camera();
    if (camera->initOrthographic(width, height, nearPlane, farPlane)) {
        camera->autorelease();
        return camera;
    }
    delete camera;
    return nullptr;
}

bool Camera::initPerspective(float fieldOfView, float aspectRatio, float nearPlane,
                             float farPlane) {
    if (!Node::init()) return false;
    _type = Type::PERSPECTIVE;
    _fieldOfView = fieldOfView;
    _aspectRatio = aspectRatio;
    _nearPlane = nearPlane;
    _farPlane = farPlane;
    _projection = Mat4::perspective(fieldOfView, aspectRatio, nearPlane, farPlane);
    return true;
}

bool Camera::initOrthographic(float width, float height, float nearPlane, float farPlane) {
    if (!Node::init()) return false;
    _type = Type::ORTHOGRAPHIC;
    // A zero height gives a ratio of 1 rather than a division by zero.
    _aspectRatio = height != 0.0f ? width / height : 1.0f;
    _nearPlane = nearPlane;
    _farPlane = farPlane;
    _projection = Mat4::orthographic(0.0f, width, 0.0f, height, nearPlane, farPlane);
    return true;
}

void Camera::setDepth(int depth) {
    // The mask wraps values outside a byte: 300 is 0x12c, so 0x2c = 44 is kept.
    _depth = static_cast<std::int8_t>(static_cast<std::uint8_t>(depth & 0xff));
    if (_registeredScene) {
        // Re-register so the scene sorts again.
        Scene* scene = _registeredScene;
        scene->_removeCamera(this);
        scene->_addCamera(this);
    }
}

void Camera::lookAt(const Vec3& target, const Vec3& up) {
    // The target is kept as a point, not a direction, so a camera that moves later turns to go on
    // facing it.
    _target = target;
    _up = up;
    _aimed = true;
}

Mat4 Camera::getViewMatrix() const {
    Vec3 eye = getPosition3D();
    if (_aimed) return Mat4::lookAt(eye, _target, _up);
    // Moving the world by the opposite of the eye's position equals moving the camera. The node's
    // rotation and scale are not read here.
    return Mat4::translation(Vec3(-eye.x, -eye.y, -eye.z));
}

Vec3 Camera::project(const Vec3& worldPoint) const {
    const Size& size = Director::getInstance()->getWinSize();
    Vec3 ndc = getViewProjectionMatrix().transformPoint(worldPoint);
    // Shifts -1..1 to 0..1, then scales: in a 960 wide window, x = 0 becomes 0.5 * 960 = 480.
    return {(ndc.x + 1.0f) * 0.5f * size.width, (ndc.y + 1.0f) * 0.5f * size.height,
            (ndc.z + 1.0f) * 0.5f};
}

Vec3 Camera::unproject(const Vec3& screenPoint) const {
    const Size& size = Director::getInstance()->getWinSize();
    // Undoes project step by step, 480 of 960 giving 0 again; a window side of zero yields the
    // centre, 0.
    Vec3 ndc(size.width != 0.0f ? screenPoint.x / size.width * 2.0f - 1.0f : 0.0f,
             size.height != 0.0f ? screenPoint.y / size.height * 2.0f - 1.0f : 0.0f,
             screenPoint.z * 2.0f - 1.0f);
    return getViewProjectionMatrix().inverse().transformPoint(ndc);
}

void Camera::onEnter() {
    Node::onEnter();
    if (Scene* scene = getScene()) {
        scene->_addCamera(this);
        // Remembered so that onExit and setDepth address the scene that was actually joined.
        _registeredScene = scene;
    }
}

void Camera::onExit() {
    // Null when no scene was found on entry, and cleared after removal so that setDepth does not
    // register a camera that has left.
    if (_registeredScene) {
        _registeredScene->_removeCamera(this);
        _registeredScene = nullptr;
    }
    Node::onExit();
}

}  // namespace engine
