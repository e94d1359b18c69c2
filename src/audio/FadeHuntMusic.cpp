/*
 * Raises and lowers one audio source as momHunt changes, and signals the house music through its
 * momHunting flag. stopFade records that the rise passed 0.5; it ends the rising branch and lets
 * the falling one run when the hunt is over. playMusic asks for playback, and followPlayFlag turns
 * that into play or stop.
 */
#include "audio/FadeHuntMusic.h"

#include "audio/VolumeFade.h"
#include "audio/fadeMusic.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void FadeHuntMusic::start() { component<AudioSource>().setClip(huntingMusic); }

void FadeHuntMusic::update() {
    auto& s = component<AudioSource>();
    const float dt = engine().time().deltaTime;
    // Runs before the fades, so a playMusic change made below takes effect on the next frame.
    followPlayFlag(s, playMusic, musicOn);
    if (momHunt && !stopFade) {
        playMusic = true;
        musicHolder->requireComponent<fadeMusic>().momHunting = true;
        fadeBy(s, 0.3f, dt);
        if (s.volume() > 0.5f) {
            s.setVolume(0.5f);
            stopFade = true;
        }
    }
    if (!momHunt && stopFade) {
        musicHolder->requireComponent<fadeMusic>().momHunting = false;
        // From 0.5 the fall takes about five seconds, against under two for the rise from silence.
        fadeBy(s, -0.1f, dt);
        if (s.volume() <= 0) {
            s.setVolume(0);
            stopFade = false;
            playMusic = false;
        }
    }
}

// A new track while the music plays goes on playing, from its start.
void FadeHuntMusic::switchTo(const AudioClip& clip) {
    auto& s = component<AudioSource>();
    s.setClip(clip);
    // While stopped, the new clip just waits until followPlayFlag starts the source.
    if (musicOn) s.play();
}

void FadeHuntMusic::fightVelaska() { switchTo(fightVelaskaMusic); }
void FadeHuntMusic::NotfightVelaska() { switchTo(huntingMusic); }
void FadeHuntMusic::headHuntStarts() { switchTo(headHuntMusic); }
void FadeHuntMusic::bookMusicStarts() {
    // Looping goes off before playback, so the book track runs through once.
    component<AudioSource>().setLoop(false);
    switchTo(bookMusic);
}

// clang-format off
// clang-format off
MORVA_REGISTER(FadeHuntMusic,
               MORVA_FIELD(huntingMusic) MORVA_FIELD(fightVelaskaMusic) MORVA_FIELD(headHuntMusic)
                   MORVA_FIELD(bookMusic) MORVA_FIELD(playMusic) MORVA_FIELD(musicOn) MORVA_FIELD(momHunt)
                       MORVA_FIELD(stopFade) MORVA_FIELD(musicHolder) MORVA_FIELD(volume) MORVA_FIELD(fading)
                           MORVA_OP(fightVelaska) MORVA_OP(NotfightVelaska) MORVA_OP(headHuntStarts)
                               MORVA_OP(bookMusicStarts))
// clang-format on
// clang-format on

} // namespace morva
