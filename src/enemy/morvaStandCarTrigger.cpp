/*
 * Keeps morvaStandBesideCar in step with Morva's presence in the volume; carHitMorva ignores
 * contacts while it is set.
 */
#include "enemy/morvaStandCarTrigger.h"

#include "enemy/EnemyAIMorva.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace morva {

void morvaStandCarTrigger::onTriggerStay(Collider& other) {
    // Written on every stay, so the flag returns if endDay clears it while she is still inside.
    if (other.gameObject().tag() == "morva") morva->requireComponent<EnemyAIMorva>().morvaStandBesideCar = true;
}

void morvaStandCarTrigger::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() == "morva") morva->requireComponent<EnemyAIMorva>().morvaStandBesideCar = false;
}

// clang-format off
// clang-format off
MORVA_REGISTER(morvaStandCarTrigger, MORVA_FIELD(morva))
// clang-format on
// clang-format on

} // namespace morva
