#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The player's footsteps by floor surface; the day cycle sets the day flags.
class Footsteps : public Behaviour {
public:
    bool day2 = false;
    bool day3 = false;
};

} // namespace morva
