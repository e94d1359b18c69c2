/*
 * Fades the house music out for a hunt and back in after it. stopFade marks that silence was
 * reached, which ends the dip and lets the return begin once momHunting is cleared.
 */
#include "audio/fadeMusic.h"

#include "audio/VolumeFade.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void fadeMusic::update() {
    auto& s = component<AudioSource>();
    const float dt = engine().time().deltaTime;
    followPlayFlag(s, playMusic, musicOn);
    if (momHunting && !stopFade) {
        fadeBy(s, -0.2f, dt);
        if (s.volume() <= 0) {
            s.setVolume(0);
            stopFade = true;
            // Makes followPlayFlag stop the silent source on the next frame.
            playMusic = false;
        }
    }
    if (!momHunting && stopFade) {
        playMusic = true;
        fadeBy(s, 0.2f, dt);
        if (s.volume() > 0.3f) {
            s.setVolume(0.3f);
            stopFade = false;
        }
    }
}

// clang-format off
// clang-format off
MORVA_REGISTER(fadeMusic, MORVA_FIELD(playMusic) MORVA_FIELD(musicOn) MORVA_FIELD(momHunting) MORVA_FIELD(stopFade))
// clang-format on
// clang-format on

} // namespace morva
