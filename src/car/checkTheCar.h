#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The car's repair, fuel and drive state on the game controller. For now
// only whether it is rolling, which keeps Morva from pulling the player out.
class checkTheCar : public Behaviour {
public:
    bool carMoving = false;
};

} // namespace morva
