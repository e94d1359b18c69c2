#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/Frustum.h"
#include "platform/render/Ray.h"

namespace morva {

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };
template <> struct EnumNames<CameraClear> {
    static std::vector<std::string> names() { return {"skybox", "solidColor", "depth", "nothing"}; }
};

// A view into the scene. Every enabled camera is drawn each frame, lowest
// depth first. The math below needs no graphics context, so a disabled camera
// still serves as a view cone (an enemy's eye).
//
// Conventions: the camera looks along its transform's forward (+z), viewport
// coordinates run 0..1 from the lower-left corner, screen coordinates are
// pixels from the lower-left corner, and a viewport/screen point's z is the
// distance in front of the camera along its forward axis.
class Camera : public Component {
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0; // draw order among cameras, lowest first
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.02f, 0.02f, 0.025f, 1};
    int cullingMask = -1; // layers drawn by this camera (bit per layer)

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Width / height of the engine's screen.
    float aspect() const;
    Mat4 projectionMatrix(float aspect) const;
    Mat4 projectionMatrix() const { return projectionMatrix(aspect()); }
    // World to view space (OpenGL view space: -z ahead). Scale is ignored.
    Mat4 viewMatrix() const;
    Frustum frustum(float aspect) const;
    Frustum frustum() const { return frustum(aspect()); }

    Vec3 worldToViewportPoint(const Vec3& world) const;
    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    // Rays start on the near plane and point away from the camera.
    Ray viewportPointToRay(const Vec2& viewport) const;
    Ray screenPointToRay(const Vec2& pixels) const;

    // In the view cone: strictly inside the viewport rectangle and in front.
    bool isInViewCone(const Vec3& world) const;
    // Inside the viewport rectangle and between the near and far planes.
    bool isInFrustum(const Vec3& world) const;

    // The camera the player looks through: the first live camera tagged
    // "MainCamera", else the first live camera on an object named "Main Camera".
    static Camera* main(const Engine& engine);

private:
    friend class Renderer;
    int slot_ = -1; // index in the renderer's list while registered
};

} // namespace morva
