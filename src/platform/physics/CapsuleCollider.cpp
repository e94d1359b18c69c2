/*
 * Derives a capsule's world radius and half line from its fields and scale, and builds everything
 * else on that pair. The triangles and the point test turn it into two cap centres, while the
 * Bullet shape and the volume use it directly. Changing the scaling rule in dimensions therefore
 * changes all four together.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/physics/ShapeMath.h"

namespace morva {

namespace {

int axisOf(const CapsuleCollider& c) { return std::clamp(c.direction.get(), 0, 2); }

// Radius and half length of the straight part, in world units.
void dimensions(const CapsuleCollider& c, const Vec3& scale, float& r, float& halfLine) {
    // The larger cross scale sets the radius, since the caps must stay round. Radius 0.5, height 2
    // along y and scale (1, 2, 3) give r = 1.5 and halfLine = 2 - 1.5 = 0.5. A height below twice
    // the radius leaves a sphere.
    const Vec3 s = detail::absScale(scale);
    const int ax = axisOf(c);
    const float along = s[ax];
    const float across = std::max(s[(ax + 1) % 3], s[(ax + 2) % 3]);
    r = std::max(std::fabs(c.radius) * across, 1e-4f);
    halfLine = std::max(std::fabs(c.height) * along * 0.5f - r, 0.0f);
}

void endPoints(const CapsuleCollider& c, Vec3& a, Vec3& b, float& r) {
    float half;
    dimensions(c, c.transform().lossyScale(), r, half);
    Vec3 axis(0);
    axis[axisOf(c)] = 1;
    const Vec3 dir = c.transform().rotation() * axis;
    const Vec3 mid = c.worldCenter();
    a = mid - dir * half;
    b = mid + dir * half;
}

} // namespace

void CapsuleCollider::worldTriangles(std::vector<Vec3>& out) const {
    Vec3 a, b;
    float r;
    endPoints(*this, a, b, r);
    detail::capsuleTriangles(out, a, b, r, transform().rotation());
}

bool CapsuleCollider::containsPoint(const Vec3& worldPoint) const {
    Vec3 a, b;
    float r;
    endPoints(*this, a, b, r);
    return detail::segmentDistance(worldPoint, a, b) < r;
}

// Uses the clamped axis, so directions 2 and 7 produce the same key, just as they produce the same
// shape.
ShapeKey CapsuleCollider::shapeKey() const { return {radius, height, static_cast<float>(axisOf(*this))}; }

btCollisionShape* CapsuleCollider::createShape(const Vec3& scale) const {
    float r, half;
    dimensions(*this, scale, r, half);
    // Bullet takes the distance between the cap centres, not the full height, hence half * 2.
    switch (axisOf(*this)) {
        case 0: return new btCapsuleShapeX(r, half * 2);
        case 2: return new btCapsuleShapeZ(r, half * 2);
        default: return new btCapsuleShape(r, half * 2);
    }
}

float CapsuleCollider::volume(const Vec3& scale) const {
    float r, half;
    dimensions(*this, scale, r, half);
    // Cylinder plus one whole sphere from the two caps, with r squared factored out.
    return 3.14159265f * r * r * (half * 2 + r * 4.0f / 3.0f);
}

// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(CapsuleCollider, Collider, MORVA_FIELD(radius) MORVA_FIELD(height) MORVA_FIELD(direction))
// clang-format on
// clang-format on

} // namespace morva
