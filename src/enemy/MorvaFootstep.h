#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// Morva's footfalls, called by an event on her "Walk" clip: wood or gravel.
class MorvaFootstep : public Behaviour {
public:
    std::vector<AudioClip> footstepMorva;
    std::vector<AudioClip> footstepGrusMorva;
    bool walkGrus = false;

    void step();
};

} // namespace morva
