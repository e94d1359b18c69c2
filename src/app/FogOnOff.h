#pragma once
#include "app/ExtremeLockedToggle.h"
#include "app/StoredSettings.h"

namespace morva {

// The darker-game toggle (fog on, short view distance).
class FogOnOff : public ExtremeLockedToggle {
public:
    FogOnOff() : ExtremeLockedToggle(settingKey::kDarker) {}
};

} // namespace morva
