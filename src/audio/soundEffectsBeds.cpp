#include "audio/soundEffectsBeds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace morva {

void soundEffectsBeds::playerCaught() { component<AudioSource>().playOneShot(PCaught); }

// clang-format off
// clang-format off
MORVA_REGISTER(soundEffectsBeds, MORVA_FIELD(PCaught) MORVA_OP(playerCaught))
// clang-format on
// clang-format on

} // namespace morva
