#include "audio/SoundEffectsPlayerInBed.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace morva {

void SoundEffectsPlayerInBed::startTextSound() {
    auto& source = component<AudioSource>();
    source.setClip(startText);
    source.play();
}

// clang-format off
// clang-format off
MORVA_REGISTER(SoundEffectsPlayerInBed, MORVA_FIELD(startText) MORVA_OP(startTextSound))
// clang-format on
// clang-format on

} // namespace morva
