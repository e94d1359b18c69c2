#include "audio/TriggerNightSoundHigh.h"

#include "audio/FadeNightSound.h"
#include "audio/PlayerTrigger.h"
#include "platform/core/Registry.h"

namespace morva {

void TriggerNightSoundHigh::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) nightSoundHolder->requireComponent<FadeNightSound>().fadeUp();
}

MORVA_REGISTER(TriggerNightSoundHigh, MORVA_FIELD(nightSoundHolder))

} // namespace morva
