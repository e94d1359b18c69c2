#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/nav/NavTypes.h"

namespace morva {

class Navigation;
struct NavAgentState;

// Walks its object over the walkable area: to a destination along the path
// corners, speeding up and slowing down at `acceleration`, turning at
// `angularSpeed` and stopping within `stoppingDistance` of the end. The
// object's transform is moved every physics step, always on the mesh
// surface (plus baseOffset). Moving the transform from outside counts as a
// jump to the new place; the path is planned again from there.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;          // top speed, m/s
    float acceleration = 8.0f;   // m/s²; also the braking rate
    float angularSpeed = 120.0f; // degrees per second
    float stoppingDistance = 0;  // stops this far from the end of the path
    float radius = 0.35f;
    float height = 1.9f;
    float baseOffset = 0;        // transform height above the mesh surface
    bool autoBraking = true;     // slow down to arrive instead of stopping dead
    bool updatePosition = true;  // write the transform's position
    bool updateRotation = true;  // turn the transform to face the way it walks
    bool isStopped = false;      // keeps the path, brakes to a stand
    int areaMask = kNavAllAreas; // area types it may walk on (bit n = area n)

    // Plans a path to target (moved onto the mesh). False when there is no
    // mesh near target or the agent is not on the mesh yet; in the latter
    // case the request is kept until it is.
    bool setDestination(const Vec3& target);
    Vec3 destination() const;
    void setDestinationValue(Vec3 target) { setDestination(target); }
    // Puts the agent at the mesh point nearest to point and clears its path.
    bool warp(const Vec3& point);
    // The path it would take to target now, without taking it.
    bool calculatePath(const Vec3& target, NavMeshPath& path) const;
    void resetPath();

    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    // Along the path to its end; 0 without a path, infinite while pending.
    float remainingDistance() const;
    Vec3 velocity() const;       // zero when standing
    Vec3 steeringTarget() const; // the corner it walks towards
    Vec3 nextPosition() const;   // where it stands on the mesh
    bool isOnNavMesh() const;

    void onCreated() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Navigation;
    void attach();
    void navStep(float dt);
    bool place(const Vec3& feet);
    bool plan();
    bool ready();
    Navigation* nav_ = nullptr;
    std::unique_ptr<NavAgentState> s_;
};

} // namespace morva
