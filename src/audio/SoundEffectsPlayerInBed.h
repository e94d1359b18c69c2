#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// The day-title sound on the bed rig's own audio source.
class SoundEffectsPlayerInBed : public Behaviour {
public:
    AudioClip startText;
    void startTextSound();
};

} // namespace morva
