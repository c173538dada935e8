#pragma once

#include <cstdint>

#include "platform/engine/math/Mat4.h"
#include "platform/engine/nodes/Node.h"

namespace engine {

// A camera: which nodes a pass draws (its flag against their camera masks), in which
// order passes run (depth, ascending) and how the world maps to
// the screen. Headless, only the state and the project/unproject maths matter; touches use
// design coordinates. Add a user camera as a child of its scene; the scene's default
// camera (orthographic over the design area: world (x, y, 0) shows at (x, y)) comes with
// the scene. Main thread only.
class Camera : public Node {
public:
    enum class Type { PERSPECTIVE, ORTHOGRAPHIC };

    // Field of view in degrees, vertical.
    static Camera* createPerspective(float fieldOfView, float aspectRatio, float nearPlane,
                                     float farPlane);
    // Shows (0, 0) .. (width, height) of the plane z = 0 when not moved.
    static Camera* createOrthographic(float width, float height, float nearPlane, float farPlane);

    bool initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    bool initOrthographic(float width, float height, float nearPlane, float farPlane);

    Type getType() const { return _type; }
    CameraFlag getCameraFlag() const { return _cameraFlag; }
    void setCameraFlag(CameraFlag flag) { _cameraFlag = flag; }
    // Depth is a signed 8-bit value, as the phone's engine keeps it: setDepth keeps the low
    // byte, so 254 and 255 are -2 and -1 and such cameras draw (and take touches) below
    // the default camera's 0.
    std::int8_t getDepth() const { return _depth; }
    void setDepth(int depth);

    float getFieldOfView() const { return _fieldOfView; }
    float getAspectRatio() const { return _aspectRatio; }
    float getNearPlane() const { return _nearPlane; }
    float getFarPlane() const { return _farPlane; }

    // Aims the camera from its 3D position. A perspective camera never aimed looks down -z.
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));
    const Vec3& getLookAtTarget() const { return _target; }
    const Vec3& getUpVector() const { return _up; }

    Mat4 getViewMatrix() const;
    const Mat4& getProjectionMatrix() const { return _projection; }
    Mat4 getViewProjectionMatrix() const { return _projection * getViewMatrix(); }

    // World point to screen point in design units (origin bottom left, the window's size);
    // z of the result is the depth 0 (near) .. 1 (far).
    Vec3 project(const Vec3& worldPoint) const;
    // The inverse: screen x, y in design units and depth 0..1 back to the world.
    Vec3 unproject(const Vec3& screenPoint) const;

    void onEnter() override;
    void onExit() override;

    // Draws nothing itself.
    void visit(Renderer*, const AffineTransform&, uint32_t) override {}

private:
    Type _type = Type::ORTHOGRAPHIC;
    CameraFlag _cameraFlag = CameraFlag::DEFAULT;
    std::int8_t _depth = 0;
    float _fieldOfView = 60.0f;
    float _aspectRatio = 16.0f / 9.0f;
    float _nearPlane = -1024.0f;
    float _farPlane = 1024.0f;
    bool _aimed = false;
    Vec3 _target;
    Vec3 _up = Vec3(0.0f, 1.0f, 0.0f);
    Mat4 _projection;
    Scene* _registeredScene = nullptr;
};

}  // namespace engine
