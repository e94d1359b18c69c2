#include "platform/physics/RigidBody.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace morva {

RigidBody::~RigidBody() = default;
Vec3 RigidBody::velocity() const { return pendingVelocity_; }
void RigidBody::setVelocity(Vec3 v) { pendingVelocity_ = v; }
Vec3 RigidBody::angularVelocity() const { return pendingAngular_; }
void RigidBody::setAngularVelocity(Vec3 w) { pendingAngular_ = w; }
void RigidBody::addForce(Vec3, ForceMode) {}
void RigidBody::addForceAtPosition(Vec3, Vec3, ForceMode) {}
void RigidBody::addTorque(Vec3, ForceMode) {}
Vec3 RigidBody::worldCenterOfMass() const { return transform().position(); }
void RigidBody::sleep() {}
void RigidBody::wakeUp() {}
bool RigidBody::isSleeping() const { return false; }
void RigidBody::awake() {}
void RigidBody::onEnable() {}
void RigidBody::onDisable() {}
void RigidBody::onDestroy() {}

MORVA_REGISTER(RigidBody, MORVA_FIELD(mass) MORVA_FIELD(drag) MORVA_FIELD(angularDrag) MORVA_FIELD(useGravity)
                              MORVA_FIELD(isKinematic) MORVA_FIELD(freezeRotationX) MORVA_FIELD(freezeRotationY)
                                  MORVA_FIELD(freezeRotationZ)
                                      .property("velocity", &RigidBody::velocity, &RigidBody::setVelocity)
                                      .property("angularVelocity", &RigidBody::angularVelocity,
                                                &RigidBody::setAngularVelocity) MORVA_OP(wakeUp) MORVA_OP(sleep))

} // namespace morva
