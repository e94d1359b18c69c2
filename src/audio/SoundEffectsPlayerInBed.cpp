#include "audio/SoundEffectsPlayerInBed.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace morva {

void SoundEffectsPlayerInBed::startTextSound() {
    auto& source = component<AudioSource>();
    source.setClip(startText);
    source.play();
}

MORVA_REGISTER(SoundEffectsPlayerInBed, MORVA_FIELD(startText) MORVA_OP(startTextSound))

} // namespace morva
