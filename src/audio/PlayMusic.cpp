/*
 * Starts a music source and shifts its volume on request. A fade call moves it by one frame's
 * share of 0.2 per second, so callers must repeat it each frame and decide themselves when to
 * stop.
 */
#include "audio/PlayMusic.h"

#include "audio/VolumeFade.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void PlayMusic::start() { component<AudioSource>().play(); }
void PlayMusic::fadeUp() { fadeBy(component<AudioSource>(), 0.2f, engine().time().deltaTime); }
void PlayMusic::fadeDown() { fadeBy(component<AudioSource>(), -0.2f, engine().time().deltaTime); }
void PlayMusic::stopAudio() { component<AudioSource>().stop(); }

// clang-format off
// clang-format off
MORVA_REGISTER(PlayMusic, MORVA_OP(fadeUp) MORVA_OP(fadeDown) MORVA_OP(stopAudio))
// clang-format on
// clang-format on

} // namespace morva
