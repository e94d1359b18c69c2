#include "audio/TriggerNightSoundHigh.h"

#include "audio/FadeNightSound.h"
#include "audio/PlayerTrigger.h"
#include "platform/core/Registry.h"

namespace morva {

void TriggerNightSoundHigh::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) nightSoundHolder->requireComponent<FadeNightSound>().fadeUp();
}

// clang-format off
// clang-format off
MORVA_REGISTER(TriggerNightSoundHigh, MORVA_FIELD(nightSoundHolder))
// clang-format on
// clang-format on

} // namespace morva
