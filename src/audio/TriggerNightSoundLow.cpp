#include "audio/TriggerNightSoundLow.h"

#include "audio/FadeNightSound.h"
#include "audio/PlayerTrigger.h"
#include "platform/core/Registry.h"

namespace morva {

void TriggerNightSoundLow::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) nightSoundHolder->requireComponent<FadeNightSound>().fadeDown();
}

// clang-format off
// clang-format off
MORVA_REGISTER(TriggerNightSoundLow, MORVA_FIELD(nightSoundHolder))
// clang-format on
// clang-format on

} // namespace morva
