/*
 * Turns the one stored radius into a world-space sphere for triangle output, point tests, a Bullet
 * shape and a volume, multiplying it each time by the largest absolute axis of the scale.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/physics/ShapeMath.h"

namespace morva {

static float worldRadius(const SphereCollider& s) {
    return std::fabs(s.radius) * detail::maxComponent(detail::absScale(s.transform().lossyScale()));
}

void SphereCollider::worldTriangles(std::vector<Vec3>& out) const {
    const Vec3 c = worldCenter();
    // A capsule whose two ends coincide is a sphere, hence the centre passed twice.
    detail::capsuleTriangles(out, c, c, worldRadius(*this), transform().rotation());
}

bool SphereCollider::containsPoint(const Vec3& worldPoint) const {
    return glm::length(worldPoint - worldCenter()) < worldRadius(*this);
}

ShapeKey SphereCollider::shapeKey() const { return {radius}; }

btCollisionShape* SphereCollider::createShape(const Vec3& scale) const {
    // The floor of 1e-4 keeps a zero radius or scale from producing a sphere of no size.
    return new btSphereShape(std::max(std::fabs(radius) * detail::maxComponent(detail::absScale(scale)), 1e-4f));
}

float SphereCollider::volume(const Vec3& scale) const {
    const float r = std::fabs(radius) * detail::maxComponent(detail::absScale(scale));
    // The factor is 4/3 pi: radius 0.5 at scale (1, 2, 1) gives r = 1 and a volume of about 4.19.
    return 4.18879f * r * r * r;
}

// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(SphereCollider, Collider, MORVA_FIELD(radius))
// clang-format on
// clang-format on

} // namespace morva
