#include "player/playerLandBR.h"

#include "audio/PlayerTrigger.h"
#include "audio/soundEffects.h"
#include "platform/core/Registry.h"

namespace morva {

void playerLandBR::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    soundHolder->requireComponent<soundEffects>().playerLandBRSound();
    gameObject().setActive(false);
}

// clang-format off
// clang-format off
MORVA_REGISTER(playerLandBR, MORVA_FIELD(soundHolder))
// clang-format on
// clang-format on

} // namespace morva
