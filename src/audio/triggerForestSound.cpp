#include "audio/triggerForestSound.h"

#include "audio/PlayerTrigger.h"
#include "platform/core/Registry.h"

namespace morva {

void triggerForestSound::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) startSequence(forFree());
}

Sequence triggerForestSound::forFree() {
    soundHolder->setActive(true);
    co_await wait(30);
    soundHolder->setActive(false);
}

// clang-format off
// clang-format off
MORVA_REGISTER(triggerForestSound, MORVA_FIELD(soundHolder))
// clang-format on
// clang-format on

} // namespace morva
