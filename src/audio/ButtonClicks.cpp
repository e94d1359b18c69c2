#include "audio/ButtonClicks.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace morva {

void ButtonClicks::clickButton() { component<AudioSource>().playOneShot(buttonclick); }
void ButtonClicks::beartrap() { component<AudioSource>().playOneShot(bearTrap); }

// clang-format off
// clang-format off
MORVA_REGISTER(ButtonClicks, MORVA_FIELD(buttonclick) MORVA_FIELD(bearTrap) MORVA_OP(clickButton) MORVA_OP(beartrap))
// clang-format on
// clang-format on

} // namespace morva
