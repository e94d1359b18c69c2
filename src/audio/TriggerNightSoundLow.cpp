#include "audio/TriggerNightSoundLow.h"

#include "audio/FadeNightSound.h"
#include "audio/PlayerTrigger.h"
#include "platform/core/Registry.h"

namespace morva {

void TriggerNightSoundLow::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) nightSoundHolder->requireComponent<FadeNightSound>().fadeDown();
}

MORVA_REGISTER(TriggerNightSoundLow, MORVA_FIELD(nightSoundHolder))

} // namespace morva
