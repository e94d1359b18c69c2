/*
 * Waits 5 s, then creates morvaRagdoll at its own position and rotation and destroys itself, even
 * when no ragdoll is set.
 */
#include "enemy/spawnRagdoll.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void spawnRagdoll::start() { startSequence(later()); }

Sequence spawnRagdoll::later() {
    co_await wait(5);
    if (morvaRagdoll) engine().instantiate(*morvaRagdoll, transform().position(), transform().rotation());
    engine().destroy(gameObject());
}

// clang-format off
MORVA_REGISTER(spawnRagdoll, MORVA_FIELD(morvaRagdoll))
// clang-format on

} // namespace morva
