/*
 * Plays one of three clips by putting it into the object's audio source, which start() loads with
 * the sword clip beforehand.
 */
#include "audio/soundEffects2.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace morva {

void soundEffects2::start() { component<AudioSource>().setClip(sword); }

void soundEffects2::playClip(const AudioClip& clip) {
    auto& s = component<AudioSource>();
    // The clip goes in before play(), because play() sounds whatever clip the source holds.
    s.setClip(clip);
    s.play();
}

void soundEffects2::swordSwing() { playClip(sword); }
void soundEffects2::velaskaPain() { playClip(pain); }
void soundEffects2::velaskaDie() { playClip(die); }

// clang-format off
// clang-format off
MORVA_REGISTER(soundEffects2, MORVA_FIELD(sword) MORVA_FIELD(pain) MORVA_FIELD(die) MORVA_OP(swordSwing)
                                  MORVA_OP(velaskaPain) MORVA_OP(velaskaDie))
// clang-format on
// clang-format on

} // namespace morva
