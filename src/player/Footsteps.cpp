/*
 * Keeps the head-bob clip of the day running while isWalking is set, and plays one randomly picked
 * sound for each call of step, from the list the floor flags choose. walk can be called every
 * frame, since it leaves a clip that is already playing alone. stopwalk silences the audio source
 * as well as the bob.
 */
#include "player/Footsteps.h"

#include "app/StoredSettings.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

// day2 wins when both flags are set.
const char* headBobClip(bool day2, bool day3) {
    if (day2) return "HeadBobAnimation2";
    if (day3) return "HeadBobAnimation3";
    return "HeadBobAnimation";
}

void Footsteps::walk() {
    auto& bob = headBob->requireComponent<Animation>();
    // While playerHurt plays, the bob is neither started nor stopped.
    if (bob.isPlaying("playerHurt")) return;
    const char* clip = headBobClip(day2, day3);
    if (isWalking) {
        if (!bob.isPlaying(clip)) bob.play(clip);
    } else {
        bob.stop(clip);
    }
}

void Footsteps::stopwalk() {
    component<AudioSource>().stop();
    headBob->requireComponent<Animation>().stop(headBobClip(day2, day3));
}

void Footsteps::step() {
    if (!isWalking) return;
    // Grus goes before water, and the nightmare setting matters only when neither flag is set.
    const std::vector<AudioClip>* list = &footstepConcrete;
    if (walkGrus) list = &footstepGrus;
    else if (walkWater) list = &footstepWater;
    else if (StoredSettings(engine().settings()).nightmare()) list = &footstepConcreteSticky;
    if (list->empty()) return;
    const int i = engine().random().range(0, int(list->size()));
    component<AudioSource>().playOneShot((*list)[size_t(i)]);
}

// clang-format off
// clang-format off
MORVA_REGISTER(Footsteps, MORVA_FIELD(footstepConcrete) MORVA_FIELD(footstepConcreteSticky) MORVA_FIELD(footstepGrus)
                              MORVA_FIELD(footstepWater) MORVA_FIELD(isWalking) MORVA_FIELD(walkGrus)
                                  MORVA_FIELD(walkWater) MORVA_FIELD(headBob) MORVA_FIELD(day2) MORVA_FIELD(day3)
                                      MORVA_OP(walk) MORVA_OP(stopwalk) MORVA_OP(step))
// clang-format on
// clang-format on

} // namespace morva
