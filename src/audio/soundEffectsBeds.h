#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// The capture sound heard under a bed when Morva finds the player there.
class soundEffectsBeds : public Behaviour {
public:
    AudioClip PCaught;
    void playerCaught();
};

} // namespace morva
