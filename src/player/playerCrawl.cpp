#include "player/playerCrawl.h"

#include "audio/soundEffects.h"
#include "platform/core/Registry.h"
#include "platform/physics/CharacterController.h"
#include "player/FPSControllerNEW.h"

namespace morva {

// The house is built larger than life, so standing height is the scene's own
// head placement, not a fixed number.
void playerCrawl::start() {
    if (playerHead) standingHead_ = playerHead->transform().localPosition();
}

void playerCrawl::standUp() {
    const bool wasCrouched = PlayerHukarSig;
    PlayerHukarSig = false;
    if (!wasCrouched) return; // standing already: nothing to undo, no sound
    if (player) {
        if (auto* mover = player->getComponent<CharacterController>()) mover->height = kStandingHeight;
        if (auto* walk = player->getComponent<FPSControllerNEW>()) {
            walk->forwardSpeed = 5;
            walk->backwardSpeed = 4;
            walk->sidestepSpeed = 5;
        }
    }
    if (playerHead) playerHead->transform().setLocalPosition(standingHead_);
    if (soundHolder)
        if (auto* s = soundHolder->getComponent<soundEffects>()) s->standUp();
}

// clang-format off
// clang-format off
MORVA_REGISTER(playerCrawl, MORVA_FIELD(player) MORVA_FIELD(playerHead) MORVA_FIELD(soundHolder)
                                MORVA_FIELD(PlayerHukarSig) MORVA_OP(standUp))
// clang-format on
// clang-format on

} // namespace morva
