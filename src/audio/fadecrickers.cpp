#include "audio/fadecrickers.h"

#include "audio/VolumeFade.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void fadecrickers::start() { startSequence(delay()); }

Sequence fadecrickers::delay() {
    co_await wait(7);
    startFade = true;
}

void fadecrickers::update() {
    if (startFade) fadeBy(component<AudioSource>(), 0.2f, engine().time().deltaTime);
}

// clang-format off
// clang-format off
MORVA_REGISTER(fadecrickers, MORVA_FIELD(startFade))
// clang-format on
// clang-format on

} // namespace morva
