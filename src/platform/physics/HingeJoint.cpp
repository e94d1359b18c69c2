#include "platform/physics/HingeJoint.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace morva {

HingeJoint::~HingeJoint() = default;
void HingeJoint::breakJoint() { broken_ = true; }
float HingeJoint::angle() const { return 0; }
void HingeJoint::onEnable() {}
void HingeJoint::onDisable() {}
void HingeJoint::onDestroy() {}

MORVA_REGISTER(HingeJoint, MORVA_FIELD(connectedBody) MORVA_FIELD(anchor) MORVA_FIELD(axis) MORVA_FIELD(useLimits)
                               MORVA_FIELD(minLimit) MORVA_FIELD(maxLimit) MORVA_OP(breakJoint))

} // namespace morva
