/*
 * Applies velocities, forces, torques and sleep requests to the Bullet body behind a component,
 * and reads its motion back. Each call goes through phys_, which is null while the component is
 * outside the world. Velocities then go to pending fields instead, while forces, torques, sleep
 * and wake requests are dropped. The enable, disable and destroy hooks enter or take out the body
 * through PhysicsWorld, if the engine has that service.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace morva {

RigidBody::~RigidBody() = default;

namespace {

// Null both for a missing object and for one that isn't a rigid body, so a non-null result also
// proves that phys_ may be dereferenced.
btRigidBody* bulletBody(detail::PhysObject* p) { return p ? p->rigid() : nullptr; }

} // namespace

Vec3 RigidBody::velocity() const {
    if (btRigidBody* b = bulletBody(phys_)) return toVec(b->getLinearVelocity());
    return pendingVelocity_;
}

void RigidBody::setVelocity(Vec3 v) {
    if (btRigidBody* b = bulletBody(phys_)) {
        b->setLinearVelocity(toBt(v));
        // Bullet doesn't integrate a sleeping body, so a new speed must wake it. Setting zero
        // leaves a sleeper asleep.
        if (glm::dot(v, v) > 0) b->activate(true);
    } else {
        pendingVelocity_ = v;
    }
}

Vec3 RigidBody::angularVelocity() const {
    if (btRigidBody* b = bulletBody(phys_)) return toVec(b->getAngularVelocity());
    return pendingAngular_;
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (btRigidBody* b = bulletBody(phys_)) {
        b->setAngularVelocity(toBt(w));
        if (glm::dot(w, w) > 0) b->activate(true);
    } else {
        pendingAngular_ = w;
    }
}

// Kinematic bodies are moved by their objects; forces do nothing to them.
void RigidBody::addForce(Vec3 f, ForceMode mode) {
    btRigidBody* b = bulletBody(phys_);
    // Tests the state kept with the Bullet object, not the isKinematic field, which code may
    // switch at any time.
    if (!b || phys_->kinematic) return;
    // The floor keeps the mass-scaled modes from vanishing or reversing at zero or negative mass.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(toBt(f)); break;
        case ForceMode::Acceleration: b->applyCentralForce(toBt(f * m)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(toBt(f)); break;
        // Bullet divides an impulse by mass, so multiplying first cancels it: at mass 2, a change
        // of 3 becomes impulse 6 and adds 3 to the velocity.
        case ForceMode::VelocityChange: b->applyCentralImpulse(toBt(f * m)); break;
    }
    b->activate(true);
}

void RigidBody::addForceAtPosition(Vec3 f, Vec3 position, ForceMode mode) {
    btRigidBody* b = bulletBody(phys_);
    if (!b || phys_->kinematic) return;
    const float m = std::max(mass, 1e-4f);
    // Bullet wants the offset from the centre of mass in world axes, not a world position; a zero
    // offset gives no spin.
    const btVector3 rel = toBt(position) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b->applyForce(toBt(f), rel); break;
        case ForceMode::Acceleration: b->applyForce(toBt(f * m), rel); break;
        case ForceMode::Impulse: b->applyImpulse(toBt(f), rel); break;
        case ForceMode::VelocityChange: b->applyImpulse(toBt(f * m), rel); break;
    }
    b->activate(true);
}

void RigidBody::addTorque(Vec3 t, ForceMode mode) {
    btRigidBody* b = bulletBody(phys_);
    if (!b || phys_->kinematic) return;
    switch (mode) {
        case ForceMode::Force: b->applyTorque(toBt(t)); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(toBt(t)); break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Scaled by the inertia so that every body turns alike.
            const btVector3 inv = b->getInvInertiaDiagLocal();
            const btMatrix3x3& basis = b->getWorldTransform().getBasis();
            btVector3 local = basis.transpose() * toBt(t);
            // Dividing by the inverse inertia multiplies by the inertia: with inverse 0.5, 3
            // becomes 6, which Bullet turns back into 3. An axis with zero inverse can't turn and
            // gets 0, avoiding a division by zero.
            for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
            const btVector3 world = basis * local;
            if (mode == ForceMode::Acceleration) b->applyTorque(world);
            else b->applyTorqueImpulse(world);
            break;
        }
    }
    b->activate(true);
}

Vec3 RigidBody::worldCenterOfMass() const {
    if (btRigidBody* b = bulletBody(phys_)) return toVec(b->getCenterOfMassPosition());
    return transform().position();
}

void RigidBody::sleep() {
    if (btRigidBody* b = bulletBody(phys_); b && !phys_->kinematic) {
        // Bullet keeps a sleeper's velocities, so without clearing them the old motion would
        // resume on waking.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->forceActivationState(ISLAND_SLEEPING);
    }
}

void RigidBody::wakeUp() {
    if (btRigidBody* b = bulletBody(phys_); b && !phys_->kinematic) {
        b->forceActivationState(ACTIVE_TAG);
        // Also resets the idle timer, so the body doesn't doze off again at once.
        b->activate(true);
    }
}

bool RigidBody::isSleeping() const {
    btRigidBody* b = bulletBody(phys_);
    // False for kinematic bodies and outside the world.
    return b && !phys_->kinematic && b->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::awake() {}

void RigidBody::onEnable() {
    if (PhysicsWorld* w = engine().findService<PhysicsWorld>()) w->addBody(*this);
}

void RigidBody::onDisable() {
    if (PhysicsWorld* w = engine().findService<PhysicsWorld>()) w->removeBody(*this);
}

void RigidBody::onDestroy() {
    if (PhysicsWorld* w = engine().findService<PhysicsWorld>()) w->removeBody(*this);
}

// clang-format off
// clang-format off
MORVA_REGISTER(RigidBody, MORVA_FIELD(mass) MORVA_FIELD(drag) MORVA_FIELD(angularDrag) MORVA_FIELD(useGravity)
                              MORVA_FIELD(isKinematic) MORVA_FIELD(freezeRotationX) MORVA_FIELD(freezeRotationY)
                                  MORVA_FIELD(freezeRotationZ)
                                      .property("velocity", &RigidBody::velocity, &RigidBody::setVelocity)
                                      .property("angularVelocity", &RigidBody::angularVelocity,
                                                &RigidBody::setAngularVelocity) MORVA_OP(wakeUp) MORVA_OP(sleep))
// clang-format on
// clang-format on

} // namespace morva
