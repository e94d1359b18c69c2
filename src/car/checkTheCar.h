#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The car's repair, fuel and drive state on the game controller. For now
// whether it is rolling, which keeps Morva from pulling the player out, and
// whether the player carries its key.
class checkTheCar : public Behaviour {
public:
    bool carMoving = false;
    bool playerHaveCarKey = false;
};

} // namespace morva
