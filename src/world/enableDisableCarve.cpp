/*
 * Points Innerdoor at its own object, then each frame sets carving on that object's nav mesh
 * obstacle, passing over an object that has none.
 */
#include "world/enableDisableCarve.h"

#include "platform/core/Registry.h"
#include "platform/nav/NavMeshObstacle.h"

namespace morva {

void enableDisableCarve::start() { Innerdoor = ObjectRef(&gameObject()); }

void enableDisableCarve::update() {
    if (auto* o = Innerdoor->getComponent<NavMeshObstacle>()) o->carving = doorOpenCarve ? enabled() : !enabled();
}

// clang-format off
MORVA_REGISTER(enableDisableCarve, MORVA_FIELD(Innerdoor) MORVA_FIELD(doorOpenCarve))
// clang-format on

} // namespace morva
