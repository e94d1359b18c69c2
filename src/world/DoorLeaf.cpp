/*
 * Finds the first collider among a door's components that is not a trigger, or null.
 */
#include "world/DoorLeaf.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace morva {

Collider* leafCollider(GameObject& door) {
    // Whether it is enabled is not checked, since DoorWatcher::setCollider() must find a
    // switched-off leaf again to turn it on.
    for (const auto& comp : door.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && !c->isTrigger) return c;
    return nullptr;
}

} // namespace morva
