#pragma once
#include <vector>

#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace morva {

class RigidBody;

// Which sides of the capsule touched something during the last move.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
inline bool any(CollisionFlags f) { return f != CollisionFlags::None; }

// A surface the capsule ran into during the last move.
struct ControllerHit {
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    Vec3 moveDirection{0, 0, 0}; // direction of the move that hit it
    float moveLength = 0;
};

// An upright capsule moved by code with sweep and slide: it never passes
// through colliders, climbs steps up to stepOffset, will not walk up slopes
// steeper than slopeLimit and reports where it touched. Gravity is the
// caller's business: pass it in the displacement. To the rest of the world it
// is a collider: triggers see it, rays hit it and bodies bump into it.
class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f; // whole capsule, caps included
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f; // degrees
    float skinWidth = 0.02f;  // gap kept between the capsule and what it touches
    float minMoveDistance = 0.0f;
    bool detectCollisions = true; // false: bodies and other controllers pass through it

    // Moves by displacement (world units) with collisions. With the component
    // disabled or its object inactive it just moves, colliding with nothing.
    CollisionFlags move(Vec3 displacement);
    // A move with the given velocity over this step's delta time, plus gravity
    // pulling it down.
    bool simpleMove(Vec3 speed);

    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    int collisionFlagsValue() const { return static_cast<int>(flags_); }
    Vec3 velocity() const { return velocity_; } // displacement of the last move over its delta time
    const std::vector<ControllerHit>& lastHits() const { return hits_; }

    // Capsule ends' centres and radius in world units.
    void capsuleWorld(Vec3& bottomSphere, Vec3& topSphere, float& worldRadius) const;
    float worldHeight() const;

    // A moving character is not level geometry: it adds nothing.
    void worldTriangles(std::vector<Vec3>& out) const override;
    bool containsPoint(const Vec3& worldPoint) const override;

protected:
    ShapeKey shapeKey() const override;
    btCollisionShape* createShape(const Vec3& scale) const override;
    float volume(const Vec3& scale) const override;
    bool canBeDynamic() const override { return false; }

private:
    friend class PhysicsWorld;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{0, 0, 0};
    std::vector<ControllerHit> hits_;
};

} // namespace morva
