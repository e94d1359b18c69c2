#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeMath.h"

namespace morva {

Collider::~Collider() = default;

RigidBody* Collider::attachedRigidBody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (RigidBody* rb = o->getComponent<RigidBody>()) return rb;
    return nullptr;
}

// Added at run time a collider gets awake and onEnable at once; either way it
// joins the world when it goes live.
void Collider::awake() {}

void Collider::onEnable() {
    if (PhysicsWorld* w = engine().findService<PhysicsWorld>()) w->addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* w = engine().findService<PhysicsWorld>()) w->removeCollider(*this);
}

void Collider::onDestroy() {
    if (PhysicsWorld* w = engine().findService<PhysicsWorld>()) w->removeCollider(*this);
}

namespace detail {

void capsuleTriangles(std::vector<Vec3>& out, const Vec3& a, const Vec3& b, float radius, const Quat& rotation) {
    // Rings of a UV sphere split at the equator and stretched between the two ends.
    constexpr int kSegments = 8;
    constexpr int kRings = 4; // per hemisphere
    const Vec3 axis = glm::length(b - a) > 1e-6f ? glm::normalize(b - a) : rotation * kUp;
    Vec3 side =
        std::fabs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, kUp)) : glm::normalize(glm::cross(axis, kRight));
    const Vec3 side2 = glm::cross(axis, side);
    std::vector<std::vector<Vec3>> rings;
    auto ring = [&](const Vec3& c, float along, float r) {
        std::vector<Vec3> pts;
        for (int s = 0; s < kSegments; ++s) {
            const float ang = 2.0f * 3.14159265f * static_cast<float>(s) / kSegments;
            pts.push_back(c + axis * along + (side * std::cos(ang) + side2 * std::sin(ang)) * r);
        }
        rings.push_back(std::move(pts));
    };
    for (int i = 0; i <= kRings; ++i) { // bottom cap, from the pole up
        const float phi = -1.5707963f + 1.5707963f * static_cast<float>(i) / kRings;
        ring(a, radius * std::sin(phi), radius * std::cos(phi));
    }
    for (int i = 0; i <= kRings; ++i) { // top cap
        const float phi = 1.5707963f * static_cast<float>(i) / kRings;
        ring(b, radius * std::sin(phi), radius * std::cos(phi));
    }
    const Vec3 inside = (a + b) * 0.5f;
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < kSegments; ++s) {
            const int n = (s + 1) % kSegments;
            const Vec3 &p0 = rings[r][s], &p1 = rings[r][n], &q0 = rings[r + 1][s], &q1 = rings[r + 1][n];
            if (glm::length(p1 - p0) > 1e-6f) pushOutward(out, p0, p1, q1, inside);
            if (glm::length(q1 - q0) > 1e-6f) pushOutward(out, p0, q1, q0, inside);
        }
}

} // namespace detail

// clang-format off
// clang-format off
MORVA_REGISTER_ABSTRACT(Collider, MORVA_FIELD(isTrigger) MORVA_FIELD(center))
// clang-format on
// clang-format on

} // namespace morva
