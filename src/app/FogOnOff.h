#pragma once
#include "app/ExtremeLockedToggle.h"

namespace morva {

// The darker-game toggle (fog on, short view distance).
class FogOnOff : public ExtremeLockedToggle {
public:
    FogOnOff() : ExtremeLockedToggle("fogOnOff") {}
};

} // namespace morva
