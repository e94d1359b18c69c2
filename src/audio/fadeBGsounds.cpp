/*
 * Starts a cross-fade between two ambience layers when the player enters the trigger.
 */
#include "audio/fadeBGsounds.h"

#include "audio/PlayerTrigger.h"
#include "audio/backgroundSound.h"
#include "platform/core/Registry.h"

namespace morva {

// Just raises the flags; each layer's own update does the fading, so both objects need a
// backgroundSound.
void crossAmbience(const ObjectRef& out, const ObjectRef& in) {
    out->requireComponent<backgroundSound>().fadeDown = true;
    in->requireComponent<backgroundSound>().fadeUp = true;
}

void fadeBGsounds::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) crossAmbience(Sound1, Sound2);
}

// clang-format off
// clang-format off
MORVA_REGISTER(fadeBGsounds, MORVA_FIELD(Sound1) MORVA_FIELD(Sound2))
// clang-format on
// clang-format on

} // namespace morva
