/*
 * Raises playerHiding on Morva's AI when the player enters the volume and lowers it on the way
 * out.
 */
#include "player/gardeTrigger.h"

#include "audio/PlayerTrigger.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "platform/core/Registry.h"
#include "player/HidingPlaceButton.h"

namespace morva {

// playerInHole is left as it was, unlike in the crawl volumes.
void gardeTrigger::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) morva->requireComponent<EnemyAIMorva>().playerHiding = true;
}

void gardeTrigger::onTriggerExit(Collider& other) {
    if (isPlayer(other)) morva->requireComponent<EnemyAIMorva>().playerHiding = false;
}

// clang-format off
MORVA_REGISTER(gardeTrigger, MORVA_FIELD(morva))
// clang-format on

} // namespace morva
