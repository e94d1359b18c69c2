/*
 * Moves the night ambience's volume by request flags: start, fadeUp and fadeDown just raise a
 * flag, and update steps the volume toward that flag's target over the following frames.
 */
#include "audio/FadeNightSound.h"

#include "audio/VolumeFade.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void FadeNightSound::start() { gameStart = true; }
void FadeNightSound::fadeUp() { soundHigh = true; }
void FadeNightSound::fadeDown() { soundLow = true; }
void FadeNightSound::stopAudio() { component<AudioSource>().stop(); }

void FadeNightSound::update() {
    auto& s = component<AudioSource>();
    const float dt = engine().time().deltaTime;
    if (soundHigh && s.volume() < 0.4f) {
        fadeBy(s, 0.4f, dt);
        if (s.volume() > 0.4f) {
            s.setVolume(0.4f);
            soundHigh = false;
        }
    }
    // The test includes 0.4 because the upward fades stop exactly there; a strict one would block
    // the lowering.
    if (soundLow && s.volume() <= 0.4f) {
        fadeBy(s, -0.4f, dt);
        if (s.volume() < 0.15f) {
            s.setVolume(0.15f);
            soundLow = false;
        }
    }
    // With both requests up below 0.4, their steps cancel in this frame; dropping the raise lets
    // the lowering go on.
    if (soundLow) soundHigh = false;
    if (gameStart) {
        // The opening rise from silence to 0.4 takes eight seconds.
        fadeBy(s, 0.05f, dt);
        if (s.volume() >= 0.4f) {
            s.setVolume(0.4f);
            gameStart = false;
        }
    }
}

// clang-format off
// clang-format off
MORVA_REGISTER(FadeNightSound, MORVA_FIELD(gameStart) MORVA_FIELD(soundHigh) MORVA_FIELD(soundLow) MORVA_OP(fadeUp)
                                   MORVA_OP(fadeDown) MORVA_OP(stopAudio))
// clang-format on
// clang-format on

} // namespace morva
