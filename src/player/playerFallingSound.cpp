/*
 * Plays a wind clip during a fall: playerFalling starts it, playerFallingNot marks the end, and
 * update turns their flags into volume changes frame by frame.
 */
#include "player/playerFallingSound.h"

#include "audio/VolumeFade.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void playerFallingSound::playerFalling() {
    // Further calls during the same fall stop here, so the clip does not restart.
    if (soundPlaying) return;
    auto& s = component<AudioSource>();
    s.setClip(fallWindSound);
    s.play();
    soundPlaying = true;
    fadingSound = true;
}

void playerFallingSound::playerFallingNot() { soundPlaying = false; }

void playerFallingSound::update() {
    auto& s = component<AudioSource>();
    const float dt = engine().time().deltaTime;
    if (!soundPlaying) {
        fadeBy(s, -2, dt);
    } else if (fadingSound) {
        fadeBy(s, 2.2f, dt);
        // At full volume the fade in ends, and update leaves the volume alone until the fall is
        // over.
        if (s.volume() >= 1) fadingSound = false;
    }
}

// clang-format off
// clang-format off
MORVA_REGISTER(playerFallingSound, MORVA_FIELD(fallWindSound) MORVA_FIELD(soundPlaying) MORVA_FIELD(fadingSound)
                                       MORVA_OP(playerFalling) MORVA_OP(playerFallingNot))
// clang-format on
// clang-format on

} // namespace morva
