/*
 * Holds the hidden and in-hole flags up while the player is in the volume, then drops both.
 */
#include "player/hideTrigger.h"

#include "audio/PlayerTrigger.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "platform/core/Registry.h"
#include "player/HidingPlaceButton.h"

namespace morva {

// Each stay call sets both again if something else cleared them; seePlayer is not touched, unlike
// in crawlHoleTrigger.
void hideTrigger::onTriggerStay(Collider& other) {
    if (!isPlayer(other)) return;
    auto& her = morva->requireComponent<EnemyAIMorva>();
    her.playerHiding = her.playerInHole = true;
}

void hideTrigger::onTriggerExit(Collider& other) {
    if (!isPlayer(other)) return;
    auto& her = morva->requireComponent<EnemyAIMorva>();
    her.playerHiding = her.playerInHole = false;
}

// clang-format off
MORVA_REGISTER(hideTrigger, MORVA_FIELD(morva) MORVA_FIELD(morvaEye))
// clang-format on

} // namespace morva
