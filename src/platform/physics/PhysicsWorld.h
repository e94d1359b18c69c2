#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Service.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"

namespace morva {

class Engine;
class Collider;
class RigidBody;
class HingeJoint;
class CharacterController;
class Component;
class GameObject;
enum class CollisionFlags : int;

// The physics service of an engine: a Bullet world stepped in the engine's
// fixed step. Before each step the colliders and kinematic bodies take their
// objects' transforms; after it dynamic bodies move their objects, and
// collision and trigger notifications go out to behaviours.
//
// Scene section "physics": { "gravity": [0, -9.81, 0],
//                            "ignoreLayerPairs": [[8, 10], ...] }
class PhysicsWorld : public Service {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    const char* serviceName() const override { return "physics"; }

    Engine& engine() const { return engine_; }

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    // Layer collision matrix: pairs of layers whose colliders pass through
    // each other (and never trigger each other).
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    // Two particular colliders pass through each other (a controller included).
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool getIgnoreCollision(const Collider& a, const Collider& b) const;

    // ---- queries ------------------------------------------------------------
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      int layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore) const;
    std::optional<RaycastHit> linecast(Vec3 from, Vec3 to, int layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       int layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore) const;
    // A sphere swept along a ray; the first collider it touches.
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                         int layerMask = kDefaultRaycastLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Colliders touching or inside the sphere, in registration order.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide) const;

    // ---- engine hooks ---------------------------------------------------------
    void fixedStep(float dt) override;
    void applyScene(const nlohmann::json& sceneFile) override; // PhysicsSection.cpp
    void sceneUnloading() override;
    void componentDestroyed(Component& c) override;
    void activationChanged(GameObject& root) override;

    // Pushes moved colliders and kinematic bodies into the world now (also
    // done before every step); queries between steps see code moves after it.
    void syncTransforms();

    // ---- statistics, for tests and the bench --------------------------------
    size_t colliderCount() const;
    size_t bodyCount() const;
    size_t triggerPairCount() const;
    uint64_t stepCount() const { return steps_; }

    struct Impl; // the Bullet side, private to the physics sources

private:
    friend class Collider;
    friend class RigidBody;
    friend class HingeJoint;
    friend class CharacterController;

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    void addJoint(HingeJoint& j);
    void removeJoint(HingeJoint& j);
    CollisionFlags moveController(CharacterController& cc, Vec3 displacement);

    Impl& impl() const { return *impl_; }

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    uint64_t steps_ = 0;
};

} // namespace morva
