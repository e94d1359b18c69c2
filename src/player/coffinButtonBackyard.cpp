/*
 * Swaps in the backyard coffin's own pair of flags, while lid and sounds stay those of
 * coffinButton.
 */
#include "player/coffinButtonBackyard.h"

#include "enemy/EnemyAIMorva.h"
#include "platform/core/Registry.h"

namespace morva {

void coffinButtonBackyard::setPlaceFlags(EnemyAIMorva& her, bool hidden) {
    her.playerHidingInCoffinBackyard = hidden;
    her.hidingInCoffinBY = hidden;
}

// clang-format off
MORVA_REGISTER_DERIVED(coffinButtonBackyard, coffinButton)
// clang-format on

} // namespace morva
