/*
 * Arms the fall timer on the player's controller and crosses the ambience on entry.
 */
#include "player/stratFallTimer.h"

#include "audio/PlayerTrigger.h"
#include "audio/fadeBGsounds.h"
#include "platform/core/Registry.h"
#include "player/FPSControllerNEW.h"

namespace morva {

void stratFallTimer::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    // The flag is only raised here; leaving the volume does not lower it.
    player->requireComponent<FPSControllerNEW>().fallTimerStarted = true;
    crossAmbience(Sound1, Sound2);
}

// clang-format off
// clang-format off
MORVA_REGISTER(stratFallTimer, MORVA_FIELD(player) MORVA_FIELD(Sound1) MORVA_FIELD(Sound2))
// clang-format on
// clang-format on

} // namespace morva
