/*
 * Plays one random footfall per call, from the gravel list while walkGrus is set and from the
 * other list if not; her floor ray switches that flag.
 */
#include "enemy/MorvaFootstep.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void MorvaFootstep::step() {
    const std::vector<AudioClip>& clips = walkGrus ? footstepGrusMorva : footstepMorva;
    // An empty list has no index to draw, so the step stays silent.
    if (clips.empty()) return;
    const auto pick = static_cast<size_t>(engine().random().range(0, static_cast<int>(clips.size())));
    component<AudioSource>().playOneShot(clips[pick], 1);
}

// clang-format off
// clang-format off
MORVA_REGISTER(MorvaFootstep,
               MORVA_FIELD(footstepMorva) MORVA_FIELD(footstepGrusMorva) MORVA_FIELD(walkGrus) MORVA_OP(step))
// clang-format on
// clang-format on

} // namespace morva
