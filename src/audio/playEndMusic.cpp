#include "audio/playEndMusic.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace morva {

void playEndMusic::play() { component<AudioSource>().play(); }

// clang-format off
// clang-format off
MORVA_REGISTER(playEndMusic, MORVA_OP(play))
// clang-format on
// clang-format on

} // namespace morva
