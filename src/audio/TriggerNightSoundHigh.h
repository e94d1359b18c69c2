#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A night ambience zone: entering it raises the night ambience to 0.4.
class TriggerNightSoundHigh : public Behaviour {
public:
    ObjectRef nightSoundHolder;
    void onTriggerEnter(Collider& other) override;
};

} // namespace morva
