#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

class btTypedConstraint;

namespace morva {

class RigidBody;
class PhysicsWorld;

// Hinges the rigid body on its own object to another body, or to the world
// when connectedBody is empty. anchor and axis are in the object's local
// space; limits in degrees. Fields changed later apply at the next physics
// step (a new anchor, axis or body remakes the hinge). Destroying the component, disabling it or calling
// breakJoint() frees the body.
class HingeJoint : public Component {
public:
    ~HingeJoint() override;

    CompRef<RigidBody> connectedBody;
    Vec3 anchor{0, 0, 0};
    Vec3 axis{1, 0, 0};
    bool useLimits = false;
    float minLimit = 0;
    float maxLimit = 0;

    // Removes the hinge for good (the component goes away at the end of the frame).
    void breakJoint();
    bool isBroken() const { return broken_; }
    bool isActive() const { return constraint_ != nullptr; }
    // Current hinge angle in degrees (0 where it was made).
    float angle() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    btTypedConstraint* constraint_ = nullptr; // owned by the world
    bool broken_ = false;
    // What the hinge was made with: fields set after it was made take effect
    // at the next physics step.
    Vec3 builtAnchor_{0, 0, 0}, builtAxis_{0, 0, 0};
    const RigidBody* builtBody_ = nullptr;
    bool builtLimits_ = false;
    float builtMin_ = 0, builtMax_ = 0;
};

} // namespace morva
