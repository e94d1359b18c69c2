/*
 * Marks the player as hidden and in a hole on entry, with Morva's eye object off until the exit
 * reverses it.
 */
#include "player/crawlVentilTrumma.h"

#include "audio/PlayerTrigger.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "platform/core/Registry.h"
#include "player/HidingPlaceButton.h"

namespace morva {

void crawlVentilTrumma::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    auto& her = morva->requireComponent<EnemyAIMorva>();
    her.playerInHole = her.playerHiding = true;
    // Entry does not repeat while the player stays inside, so sight is dropped once here.
    her.seePlayer = false;
    showIf(morvaEyes, false);
    showIf(crouchButton, false);
}

void crawlVentilTrumma::onTriggerExit(Collider& other) {
    if (!isPlayer(other)) return;
    auto& her = morva->requireComponent<EnemyAIMorva>();
    // hideCrouchButton reads playerInHole when its own volume is left, and keeps the crouch button
    // away while it is true.
    her.playerInHole = her.playerHiding = false;
    showIf(morvaEyes, true);
    showIf(crouchButton, true);
}

// clang-format off
MORVA_REGISTER(crawlVentilTrumma, MORVA_FIELD(morva) MORVA_FIELD(morvaEyes) MORVA_FIELD(crouchButton))
// clang-format on

} // namespace morva
