#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The car's repair, fuel and drive state on the game controller. For now
// whether it is rolling, which keeps Morva from pulling the player out,
// whether the player carries its key, and the repairs fitted so far.
class checkTheCar : public Behaviour {
public:
    bool carMoving = false;
    bool playerHaveCarKey = false;
    bool batteryOK = false, sparkplugOK = false, topplockOK = false; // fitted under the bonnet
    float topplocksskruvar = 0; // bolts of the engine cover tightened (six hold it)
};

} // namespace morva
