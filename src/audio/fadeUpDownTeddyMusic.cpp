/*
 * Each update picks one fade for the music source: a running capture comes first, then startFade,
 * and with neither set the music fades out.
 */
#include "audio/fadeUpDownTeddyMusic.h"

#include "audio/VolumeFade.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void fadeUpDownTeddyMusic::update() {
    auto& s = component<AudioSource>();
    const float dt = engine().time().deltaTime;
    if (playerCaught) {
        // At 0.05 this fade uses half the figure of the ordinary 0.1; startFade is not tested
        // again until fadeMusicOut returns true and clears playerCaught.
        if (fadeMusicOut(s, 0.05f, dt, musicOn, startMusic, startFade)) playerCaught = false;
    } else if (startFade) {
        fadeMusicIn(s, dt, musicOn, startMusic);
    } else {
        fadeMusicOut(s, 0.1f, dt, musicOn, startMusic, startFade);
    }
}

// clang-format off
// clang-format off
MORVA_REGISTER(fadeUpDownTeddyMusic, MORVA_FIELD(playerCaught) MORVA_FIELD(startFade) MORVA_FIELD(musicOn)
                                         MORVA_FIELD(startMusic) MORVA_FIELD(stopMusic))
// clang-format on
// clang-format on

} // namespace morva
