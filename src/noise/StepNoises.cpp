#include "noise/StepNoises.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace morva {

const NoiseRow& MorvaHear::row() const { return noiseRow("MorvaHear"); }
Sequence MorvaHear::afterwards(MarkerPlaced placed) {
    if (placed.marker) component<AudioSource>().playOneShot(PlayerLjud, 1);
    co_return;
}

void klockaRinger::update() {
    if (!startKlock) return;
    startKlock = false;
    component<AudioSource>().playOneShot(klockljud, 1);
    if (auto* anim = gameObject().getComponent<Animation>()) anim->play("Klocka");
}

const NoiseRow& klockaTrigger::row() const { return noiseRow("klockaTrigger"); }
void klockaTrigger::sound() {
    if (!ljudHolder) throw MissingReference("the clock (ljudHolder) is not set");
    ljudHolder->requireComponent<klockaRinger>().startKlock = true;
}

void destroyTempNav::start() { engine().destroy(gameObject(), 5); }

// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(MorvaHear, NoiseSource, MORVA_FIELD(PlayerLjud))
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER(klockaRinger, MORVA_FIELD(startKlock) MORVA_FIELD(klockljud))
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(klockaTrigger, NoiseSource, MORVA_FIELD(ljudHolder))
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER(destroyTempNav)
// clang-format on
// clang-format on

} // namespace morva
