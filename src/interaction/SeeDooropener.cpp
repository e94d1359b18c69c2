/*
 * Casts a ray of length 4 along yellowRay1 every frame and shows or hides hitDoorButton by the tag
 * of what it meets.
 */
#include "interaction/SeeDooropener.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsWorld.h"

namespace morva {

void SeeDooropener::update() {
    const Transform& ray = yellowRay1->transform();
    const auto hit = engine().service<PhysicsWorld>().raycast(ray.position(), ray.forward(), 4);
    // A hit with any other tag changes nothing, so the button keeps its last state.
    if (!hit || hit->gameObject->compareTag("Untagged")) hitDoorButton->setActive(false);
    else if (hit->gameObject->compareTag("dooropener")) hitDoorButton->setActive(true);
}

// clang-format off
// clang-format off
MORVA_REGISTER(SeeDooropener, MORVA_FIELD(yellowRay1) MORVA_FIELD(hitDoorButton))
// clang-format on
// clang-format on

} // namespace morva
