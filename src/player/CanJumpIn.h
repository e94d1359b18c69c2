#pragma once
#include "player/CanJumpOut.h"

namespace morva {

// The volume outside a jump window, for the jump back in.
class CanJumpIn : public CanJumpOut {
protected:
    bool& flag(openDoors& button) const override;
};

} // namespace morva
