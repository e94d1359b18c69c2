/*
 * Walks the engine's objects once and has each live, active door component start its own close
 * clip, counting those that did.
 */
#include "world/DoorFamilyReset.h"

#include "platform/core/Engine.h"
#include "world/DoorWatcher.h"
#include "world/OpenCloseOldDoor.h"

namespace morva {

int closeEveryOpenDoor(Engine& engine) {
    int started = 0;
    for (GameObject* o : engine.objects()) {
        if (o->destroying() || !o->activeInHierarchy()) continue;
        // An object is counted by closeIfOpen()'s answer, so a door already shutting adds nothing.
        if (auto* door = o->getComponent<DoorWatcher>(); door && door->kind().inHouse && door->closeIfOpen()) ++started;
        if (auto* old = o->getComponent<OpenCloseOldDoor>(); old && old->closeIfOpen()) ++started;
    }
    return started;
}

} // namespace morva
