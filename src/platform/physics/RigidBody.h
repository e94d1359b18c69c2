#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace morva {

class PhysicsWorld;
namespace detail {
struct PhysObject;
}

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };
template <> struct EnumNames<ForceMode> {
    static std::vector<std::string> names() { return {"Force", "Impulse", "VelocityChange", "Acceleration"}; }
};

// A simulated body. Its shape is made of the colliders on its object and on
// child objects that have no body of their own (triggers and triangle meshes
// excepted). A dynamic body moves its object after every physics step; a
// kinematic one follows its object (moved by code or animation) and pushes
// dynamic bodies out of its way.
class RigidBody : public Component {
public:
    ~RigidBody() override;

    float mass = 1;
    float drag = 0; // linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false; // may be switched at any time
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    void setFreezeRotation(bool all) { freezeRotationX = freezeRotationY = freezeRotationZ = all; }

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const; // radians per second, world axes
    void setAngularVelocity(Vec3 w);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // World position of the centre of mass.
    Vec3 worldCenterOfMass() const;

    void sleep();
    void wakeUp();
    bool isSleeping() const;

    bool inWorld() const { return phys_ != nullptr; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    detail::PhysObject* phys_ = nullptr;
    // What the body was given while outside a world, applied when it enters.
    Vec3 pendingVelocity_{0, 0, 0};
    Vec3 pendingAngular_{0, 0, 0};
};

} // namespace morva
