#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A night ambience zone: entering it lowers the night ambience to 0.15.
class TriggerNightSoundLow : public Behaviour {
public:
    ObjectRef nightSoundHolder;
    void onTriggerEnter(Collider& other) override;
};

} // namespace morva
