/*
 * Keeps a hinge component on or off the physics world's list of joints; the Bullet constraint
 * itself is made and freed by the world. Enabling lists the joint, while disabling, destroying and
 * breaking take it off again, and each of these does nothing to the world when no physics service
 * is found.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RigidBody.h"

namespace morva {

HingeJoint::~HingeJoint() = default;

void HingeJoint::breakJoint() {
    if (broken_) return;
    // Set before anything else, so a second call returns at once and a later onEnable cannot list
    // the joint again.
    broken_ = true;
    if (PhysicsWorld* w = engine().findService<PhysicsWorld>()) w->removeJoint(*this);
    engine().destroy(*this);
}

float HingeJoint::angle() const {
    // Until the hinge is made constraint_ is null, and a dynamic_cast of null gives null, so the
    // angle reads 0.
    if (auto* h = dynamic_cast<btHingeConstraint*>(constraint_)) return glm::degrees(h->getHingeAngle());
    return 0;
}

void HingeJoint::onEnable() {
    if (broken_) return;
    if (PhysicsWorld* w = engine().findService<PhysicsWorld>()) w->addJoint(*this);
}

void HingeJoint::onDisable() {
    if (PhysicsWorld* w = engine().findService<PhysicsWorld>()) w->removeJoint(*this);
}

void HingeJoint::onDestroy() {
    if (PhysicsWorld* w = engine().findService<PhysicsWorld>()) w->removeJoint(*this);
}

// clang-format off
// clang-format off
MORVA_REGISTER(HingeJoint, MORVA_FIELD(connectedBody) MORVA_FIELD(anchor) MORVA_FIELD(axis) MORVA_FIELD(useLimits)
                               MORVA_FIELD(minLimit) MORVA_FIELD(maxLimit) MORVA_OP(breakJoint))
// clang-format on
// clang-format on

} // namespace morva
