/*
 * Raises a flag on the player's openDoors while the player is inside this trigger; the virtual
 * flag() picks which one, so a subclass reuses both handlers.
 */
#include "player/CanJumpOut.h"

#include "audio/PlayerTrigger.h"
#include "platform/core/Registry.h"
#include "world/openDoors.h"

namespace morva {

bool& CanJumpOut::flag(openDoors& button) const { return button.canJumpOut; }

void CanJumpOut::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    auto& button = player->requireComponent<openDoors>();
    flag(button) = true;
    // With no window set here, the button keeps the one it had.
    if (winController) button.winController = winController;
}

void CanJumpOut::onTriggerExit(Collider& other) {
    if (isPlayer(other)) flag(player->requireComponent<openDoors>()) = false;
}

// clang-format off
MORVA_REGISTER(CanJumpOut, MORVA_FIELD(player) MORVA_FIELD(winController))
// clang-format on

} // namespace morva
