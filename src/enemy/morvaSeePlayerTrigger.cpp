/*
 * Sets seePlayer on Morva's AI while the player is in the volume, and once more on leaving it,
 * provided playerNearMorva is already set. It never clears seePlayer, so that is left to other
 * code.
 */
#include "enemy/morvaSeePlayerTrigger.h"

#include "enemy/EnemyAIMorva.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace morva {

void morvaSeePlayerTrigger::seen(Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    auto& her = morva->requireComponent<EnemyAIMorva>();
    if (her.playerNearMorva) her.seePlayer = true;
}

void morvaSeePlayerTrigger::onTriggerStay(Collider& other) { seen(other); }
void morvaSeePlayerTrigger::onTriggerExit(Collider& other) { seen(other); }

// clang-format off
// clang-format off
MORVA_REGISTER(morvaSeePlayerTrigger, MORVA_FIELD(morva))
// clang-format on
// clang-format on

} // namespace morva
