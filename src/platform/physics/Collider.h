#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace morva {

class RigidBody;

// Base of every collider. Its layer is its object's layer. The navigation
// service reads static colliders' triangles to build the walkable area.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};  // offset in the object's local space

    // Appends this collider's surface as world-space triangles (3 vertices each).
    virtual void worldTriangles(std::vector<Vec3>& out) const = 0;
    // The rigid body this collider belongs to (on its object or a parent), or nullptr.
    RigidBody* attachedRigidBody() const;
};

} // namespace morva
