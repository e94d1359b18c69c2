#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// The loose boards nailed at the top of the attic stairs: Morva coming up
// knocks them down once, and they lie as planks the player can take.
class stopMorva : public Behaviour {
public:
    ObjectRef planka1, planka2, planka3;
    AudioClip taBortPlanka;

    void onTriggerEnter(Collider& other) override;
};

} // namespace morva
