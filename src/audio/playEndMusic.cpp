#include "audio/playEndMusic.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace morva {

void playEndMusic::play() { component<AudioSource>().play(); }

MORVA_REGISTER(playEndMusic, MORVA_OP(play))

} // namespace morva
