#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// The names the attic boards go by while they are nailed up; one taken down
// with the hammer is no longer found by its name.
inline constexpr const char* kAtticPlankNames[3] = {"PlankaVind", "PlankaVind2", "PlankaVind3"};

// The loose boards nailed at the top of the attic stairs: Morva coming up
// knocks them down once, and they lie as planks the player can take.
class stopMorva : public Behaviour {
public:
    ObjectRef planka1, planka2, planka3;
    AudioClip taBortPlanka;

    void onTriggerEnter(Collider& other) override;
};

} // namespace morva
