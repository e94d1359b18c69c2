#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The player's movement controller. Zero speeds stop the player; 5, 4, 5
// restore standing walking and 1, 1, 1 crouched walking. Walking itself is
// added with the movement controls; the day cycle sets the day flags.
class FPSControllerNEW : public Behaviour {
public:
    float forwardSpeed = 5;
    float backwardSpeed = 4;
    float sidestepSpeed = 5;
    bool day2 = false;
    bool day3 = false;
};

} // namespace morva
