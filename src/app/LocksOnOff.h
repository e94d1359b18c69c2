#pragma once
#include "app/ExtremeLockedToggle.h"

namespace morva {

// The extra exit-door lock toggle.
class LocksOnOff : public ExtremeLockedToggle {
public:
    LocksOnOff() : ExtremeLockedToggle("twoLocksOnOff") {}
};

} // namespace morva
