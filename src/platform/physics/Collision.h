#pragma once
#include "platform/core/Math.h"

namespace morva {

class GameObject;
class Collider;
class RigidBody;

// What a behaviour learns when its object starts touching another: the other
// side (object, collider, body), the velocity of the other side relative to
// this one at the moment of impact, and one contact point with the normal
// pointing from the other side toward this one.
struct Collision {
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;
    Vec3 relativeVelocity{0, 0, 0};
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
};

} // namespace morva
