/*
 * Supplies what is particular to a coffin as a hiding place: two flags on Morva's AI, the lid's
 * angle and the sounds.
 */
#include "player/coffinButton.h"

#include "audio/soundEffects.h"
#include "enemy/EnemyAIMorva.h"
#include "platform/core/Registry.h"

namespace morva {

void coffinButton::setPlaceFlags(EnemyAIMorva& her, bool hidden) {
    her.playerHidingInCoffin = hidden;
    her.hidingInCoffin4 = hidden;
}

// All three local angles are written, so a lid given a y or z turn in the scene would lose it
// here.
void coffinButton::entered() { coffinLock->transform().setLocalEulerAngles({lockRotXNer, 0, 0}); }
void coffinButton::left() { coffinLock->transform().setLocalEulerAngles({lockRotXUpp, 0, 0}); }

void coffinButton::enterSound() { soundHolder->requireComponent<soundEffects>().CoffinIn(); }
void coffinButton::leaveSound() { soundHolder->requireComponent<soundEffects>().CoffinUt(); }

// clang-format off
MORVA_REGISTER_DERIVED(coffinButton, HidingPlaceButton,
    MORVA_FIELD(inCoffin) MORVA_FIELD(coffinLock) MORVA_FIELD(lockRotXNer) MORVA_FIELD(lockRotXUpp))
// clang-format on

} // namespace morva
