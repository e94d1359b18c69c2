/*
 * Describes an upright capsule to the collision code and moves it on request. move hands the
 * displacement to PhysicsWorld when there is one and the component is active, and otherwise shifts
 * the transform directly. simpleMove turns a velocity into such a displacement. Both routes go
 * through move, which is where the grounded state, flags and hits that callers read afterwards are
 * refreshed.
 */
#include "platform/physics/CharacterController.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeMath.h"

namespace morva {

float CharacterController::worldHeight() const {
    const Vec3 s = detail::absScale(transform().lossyScale());
    return std::fabs(height) * s.y;
}

// The axis is world up whatever the object's rotation. Height 2 and radius 0.5 at scale 1 put the
// sphere centres 0.5 below and above the centre. When the height is under twice the radius, both
// centres coincide and the capsule is a sphere.
void CharacterController::capsuleWorld(Vec3& bottom, Vec3& top, float& r) const {
    const Vec3 s = detail::absScale(transform().lossyScale());
    r = std::max(std::fabs(radius) * std::max(s.x, s.z), 1e-3f);
    const float half = std::max(worldHeight() * 0.5f - r, 0.0f);
    const Vec3 c = worldCenter();
    bottom = c - kUp * half;
    top = c + kUp * half;
}

void CharacterController::worldTriangles(std::vector<Vec3>&) const {}

bool CharacterController::containsPoint(const Vec3& p) const {
    Vec3 a, b;
    float r;
    capsuleWorld(a, b, r);
    return detail::segmentDistance(p, a, b) < r;
}

// The axis is fixed, so radius and height are enough to tell shapes apart.
ShapeKey CharacterController::shapeKey() const { return {radius, height}; }

btCollisionShape* CharacterController::createShape(const Vec3& scale) const {
    const float r = std::max(std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.z)), 1e-3f);
    const float h = std::fabs(height) * std::fabs(scale.y);
    // Bullet wants the straight part without caps, so this must keep the same radius floor and
    // scaling as capsuleWorld for the two to describe one capsule.
    return new btCapsuleShape(r, std::max(h - 2 * r, 0.0f));
}

float CharacterController::volume(const Vec3& scale) const {
    const float r = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
    return 3.14159265f * r * r * std::fabs(height) * std::fabs(scale.y);
}

CollisionFlags CharacterController::move(Vec3 displacement) {
    PhysicsWorld* w = engine().findService<PhysicsWorld>();
    if (!w || !isActiveAndEnabled()) {
        const Vec3 before = transform().position();
        transform().translate(displacement);
        const float dt = engine().time().deltaTime;
        // Velocity is measured from the positions before and after. A zero delta time, as when
        // paused, gives zero instead of a division by zero.
        velocity_ = dt > 0 ? (transform().position() - before) / dt : Vec3(0);
        grounded_ = false;
        flags_ = CollisionFlags::None;
        // Results of an earlier colliding move are cleared, so callers don't read stale contacts.
        hits_.clear();
        return flags_;
    }
    return w->moveController(*this, displacement);
}

bool CharacterController::simpleMove(Vec3 speed) {
    PhysicsWorld* w = engine().findService<PhysicsWorld>();
    const Vec3 g = w ? w->gravity() : Vec3(0, -9.81f, 0);
    const float dt = engine().time().deltaTime;
    // The caller's vertical speed is discarded, so this can't be used to jump. Without a physics
    // world the result is false, because move then clears the grounded state.
    speed.y = 0;
    move((speed + g) * dt);
    return isGrounded();
}

// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(
    CharacterController, Collider,
    MORVA_FIELD(radius) MORVA_FIELD(height) MORVA_FIELD(stepOffset) MORVA_FIELD(slopeLimit) MORVA_FIELD(skinWidth)
        MORVA_FIELD(minMoveDistance) MORVA_FIELD(detectCollisions)
            .property("isGrounded", &CharacterController::isGrounded,
                      static_cast<void (CharacterController::*)(bool)>(nullptr))
            .property("velocity", &CharacterController::velocity,
                      static_cast<void (CharacterController::*)(Vec3)>(nullptr))
            .property("collisionFlags", &CharacterController::collisionFlagsValue,
                      static_cast<void (CharacterController::*)(int)>(nullptr)))
// clang-format on
// clang-format on

} // namespace morva
