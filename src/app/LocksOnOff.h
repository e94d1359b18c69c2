#pragma once
#include "app/ExtremeLockedToggle.h"
#include "app/StoredSettings.h"

namespace morva {

// The extra exit-door lock toggle.
class LocksOnOff : public ExtremeLockedToggle {
public:
    LocksOnOff() : ExtremeLockedToggle(settingKey::kExtraLock) {}
};

} // namespace morva
