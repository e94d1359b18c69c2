/*
 * Supplies what is particular to a bed as a hiding place: the flags on Morva's AI and the sounds
 * of going under and coming out.
 */
#include "player/bedButton.h"

#include "audio/soundEffects.h"
#include "enemy/EnemyAIMorva.h"
#include "platform/core/Registry.h"

namespace morva {

// The per-bed flag goes through the virtual setBedFlag, so another bed overrides that alone and
// still gets the shared flag.
void bedButton::setPlaceFlags(EnemyAIMorva& her, bool hidden) {
    her.playerHidingUnderBed = hidden;
    setBedFlag(her, hidden);
}

void bedButton::setBedFlag(EnemyAIMorva& her, bool hidden) { her.hidingUnderBed1 = hidden; }

void bedButton::enterSound() { soundHolder->requireComponent<soundEffects>().underBed(); }
void bedButton::leaveSound() { soundHolder->requireComponent<soundEffects>().fromBed(); }

// clang-format off
MORVA_REGISTER_DERIVED(bedButton, HidingPlaceButton, MORVA_FIELD(underBed))
// clang-format on

} // namespace morva
