/*
 * Registers the camera with the renderer while it is enabled and converts points between world,
 * viewport and screen. The way forward multiplies by the view and projection matrices; the way
 * back inverts no matrix but rebuilds the point from field of view, aspect and distance. Both ways
 * clamp the field of view alike, and must go on doing so for a round trip to return the same
 * point. The screen functions scale the viewport ones by the screen size, and both visibility
 * tests build on worldToViewportPoint.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace morva {

namespace {
// Our world has +z forward; OpenGL view space has -z forward.
const Mat4 kFlipZ = glm::scale(Mat4(1), Vec3(1, 1, -1));
} // namespace

void Camera::onEnable() {
    // Without a renderer service the camera is simply not listed, and its math still works.
    if (auto* r = engine().findService<Renderer>()) r->add(*this);
}
void Camera::onDisable() {
    if (auto* r = engine().findService<Renderer>()) r->remove(*this);
}
void Camera::onDestroy() { onDisable(); }

float Camera::aspect() const {
    const int w = engine().screenWidth(), h = engine().screenHeight();
    return (w > 0 && h > 0) ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::projectionMatrix(float aspect) const {
    const float fov = glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f));
    const float n = std::max(nearClipPlane, 1e-4f);
    // Far is kept beyond near, since equal planes would divide by zero in the projection.
    const float f = std::max(farClipPlane, n + 1e-3f);
    return glm::perspective(fov, aspect > 0 ? aspect : 1.0f, n, f);
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const Mat4 rigid = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // The inverse brings the world into the camera's axes first; only then may z be mirrored.
    return kFlipZ * glm::inverse(rigid);
}

Frustum Camera::frustum(float aspect) const { return Frustum(projectionMatrix(aspect) * viewMatrix()); }

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1);
    const Vec4 clip = projectionMatrix() * view;
    float w = clip.w;
    // A point in the camera's own plane has no projection; keep the result finite.
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    // The divided x and y run from -1 to 1 and are mapped to 0..1. View z is negative ahead, so
    // its sign is turned to give a distance.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec3 v = worldToViewportPoint(world);
    return {v.x * static_cast<float>(engine().screenWidth()), v.y * static_cast<float>(engine().screenHeight()), v.z};
}

Vec3 Camera::viewportToWorldPoint(const Vec3& vp) const {
    const float fov = glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f));
    const float halfH = std::tan(fov * 0.5f);
    const float halfW = halfH * aspect();
    // With a 60 degree view and aspect 1, viewport (1, 0.5) at distance 10 gives local (5.77, 0,
    // 10), on the right edge.
    const Vec3 local{(vp.x * 2 - 1) * halfW * vp.z, (vp.y * 2 - 1) * halfH * vp.z, vp.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vec3 Camera::screenToWorldPoint(const Vec3& s) const {
    const float w = static_cast<float>(std::max(1, engine().screenWidth()));
    const float h = static_cast<float>(std::max(1, engine().screenHeight()));
    return viewportToWorldPoint({s.x / w, s.y / h, s.z});
}

Ray Camera::viewportPointToRay(const Vec2& vp) const {
    const float n = std::max(nearClipPlane, 1e-4f);
    const Vec3 onNear = viewportToWorldPoint({vp.x, vp.y, n});
    // Two points at one viewport position but different depths fix the ray's direction.
    const Vec3 onFar = viewportToWorldPoint({vp.x, vp.y, n + 1});
    return {onNear, glm::normalize(onFar - onNear)};
}

Ray Camera::screenPointToRay(const Vec2& px) const {
    const float w = static_cast<float>(std::max(1, engine().screenWidth()));
    const float h = static_cast<float>(std::max(1, engine().screenHeight()));
    return viewportPointToRay({px.x / w, px.y / h});
}

bool Camera::isInViewCone(const Vec3& world) const {
    const Vec3 v = worldToViewportPoint(world);
    // The z test is needed because a point behind the camera is divided by a negative w and can
    // still land within 0..1.
    return v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

bool Camera::isInFrustum(const Vec3& world) const {
    const Vec3 v = worldToViewportPoint(world);
    return v.z >= nearClipPlane && v.z <= farClipPlane && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

Camera* Camera::main(const Engine& engine) {
    Camera* byName = nullptr;
    for (GameObject* o : engine.objects()) {
        if (o->destroying() || !o->activeInHierarchy()) continue;
        Camera* c = o->getComponent<Camera>();
        if (!c || !c->enabled()) continue;
        // A tagged camera wins even when a named one came earlier, so the name match is just
        // remembered and the loop goes on.
        if (o->compareTag("MainCamera")) return c;
        if (!byName && o->name() == "Main Camera") byName = c;
    }
    return byName;
}

// clang-format off
// clang-format off
MORVA_REGISTER(Camera, MORVA_FIELD(fieldOfView) MORVA_FIELD(nearClipPlane) MORVA_FIELD(farClipPlane)
                           MORVA_FIELD(depth) MORVA_FIELD(clearFlags) MORVA_FIELD(backgroundColor)
                           MORVA_FIELD(cullingMask))
// clang-format on
// clang-format on

} // namespace morva
