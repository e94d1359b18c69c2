/*
 * Passes trigger entries to the DoorWatcher on the parent, which decides whether leaf and arrival
 * collide; without a parent or a watcher there, nothing happens.
 */
#include "world/DoorSwingVolume.h"

#include "platform/core/Registry.h"
#include "world/DoorWatcher.h"

namespace morva {

void DoorSwingVolume::onTriggerEnter(Collider& other) {
    if (GameObject* door = transform().parent() ? &transform().parent()->gameObject() : nullptr)
        if (auto* w = door->getComponent<DoorWatcher>()) w->onTriggerEnter(other);
}

// clang-format off
MORVA_REGISTER(DoorSwingVolume, )
// clang-format on

} // namespace morva
