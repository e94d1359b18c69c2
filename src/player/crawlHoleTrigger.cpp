/*
 * Keeps the player marked as hidden and in a hole while inside the volume, and takes both marks
 * back on leaving.
 */
#include "player/crawlHoleTrigger.h"

#include "audio/PlayerTrigger.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "platform/core/Registry.h"
#include "player/HidingPlaceButton.h"

namespace morva {

// Repeating this on each stay call clears a seePlayer set in between, and restores the flags if
// another volume's exit dropped them.
void crawlHoleTrigger::onTriggerStay(Collider& other) {
    if (!isPlayer(other)) return;
    auto& her = morva->requireComponent<EnemyAIMorva>();
    her.playerInHole = her.playerHiding = true;
    her.seePlayer = false;
    showIf(crouchButton, false);
}

void crawlHoleTrigger::onTriggerExit(Collider& other) {
    if (!isPlayer(other)) return;
    auto& her = morva->requireComponent<EnemyAIMorva>();
    her.playerInHole = her.playerHiding = false;
    showIf(crouchButton, true);
}

// clang-format off
MORVA_REGISTER(crawlHoleTrigger, MORVA_FIELD(morva) MORVA_FIELD(morvaEyes) MORVA_FIELD(crouchButton))
// clang-format on

} // namespace morva
