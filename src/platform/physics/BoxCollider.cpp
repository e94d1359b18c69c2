/*
 * Supplies a box's triangles, point test, Bullet shape and volume. Triangles and the point test go
 * through the object's transform, whereas createShape and volume work from the scale they are
 * handed. Negative sizes and scales count by their magnitude when the shape and volume are built.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/physics/ShapeMath.h"

namespace morva {

void BoxCollider::worldTriangles(std::vector<Vec3>& out) const {
    const Transform& t = transform();
    const Vec3 h = size.get() * 0.5f;
    Vec3 c[8];
    // Bits 0, 1 and 2 of the index pick the +x, +y and +z side, so corner 5 is (+x, -y, +z). The
    // face table relies on this numbering.
    for (int i = 0; i < 8; ++i)
        c[i] = t.transformPoint(center.get() + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    const Vec3 inside = t.transformPoint(center);
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
        detail::pushOutward(out, c[f[0]], c[f[1]], c[f[2]], inside);
        detail::pushOutward(out, c[f[0]], c[f[2]], c[f[3]], inside);
    }
}

// The point is tested in local space, so size is compared unscaled. A point exactly on a face
// counts as outside.
bool BoxCollider::containsPoint(const Vec3& worldPoint) const {
    const Vec3 local = transform().inverseTransformPoint(worldPoint) - center.get();
    const Vec3 h = detail::absScale(size) * 0.5f;
    return std::fabs(local.x) < h.x && std::fabs(local.y) < h.y && std::fabs(local.z) < h.z;
}

ShapeKey BoxCollider::shapeKey() const { return {size.get().x, size.get().y, size.get().z}; }

btCollisionShape* BoxCollider::createShape(const Vec3& scale) const {
    const Vec3 h = detail::absScale(size.get() * scale) * 0.5f;
    auto* s = new btBoxShape(btVector3(std::max(h.x, 1e-4f), std::max(h.y, 1e-4f), std::max(h.z, 1e-4f)));
    // Thin boards keep a margin smaller than themselves.
    const float thinnest = std::min(h.x, std::min(h.y, h.z));
    // A half thickness of 0.05 gets a margin of 0.025, while a unit cube is capped at 0.04.
    s->setMargin(std::clamp(thinnest * 0.5f, 1e-4f, 0.04f));
    return s;
}

float BoxCollider::volume(const Vec3& scale) const {
    const Vec3 s = detail::absScale(size.get() * scale);
    return s.x * s.y * s.z;
}

// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(BoxCollider, Collider, MORVA_FIELD(size))
// clang-format on
// clang-format on

} // namespace morva
