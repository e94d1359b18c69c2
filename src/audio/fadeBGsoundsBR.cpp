#include "audio/fadeBGsoundsBR.h"

#include "audio/PlayerTrigger.h"
#include "audio/fadeBGsounds.h"
#include "platform/core/Registry.h"

namespace morva {

void fadeBGsoundsBR::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    crossAmbience(Sound1, Sound2);
    landSoundTrigger->setActive(true);
}

// clang-format off
// clang-format off
MORVA_REGISTER(fadeBGsoundsBR, MORVA_FIELD(Sound1) MORVA_FIELD(Sound2) MORVA_FIELD(landSoundTrigger))
// clang-format on
// clang-format on

} // namespace morva
