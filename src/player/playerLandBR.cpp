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

MORVA_REGISTER(playerLandBR, MORVA_FIELD(soundHolder))

} // namespace morva
