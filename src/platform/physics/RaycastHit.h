#pragma once
#include "platform/core/Math.h"

namespace morva {

class GameObject;
class Collider;
class RigidBody;

// One hit of a ray or sweep. gameObject is the collider's own object;
// rigidBody the body the collider belongs to, if any.
struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;
    GameObject* gameObject = nullptr;
};

} // namespace morva
