#include "app/LocksOnOff.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER_DERIVED(LocksOnOff, ExtremeLockedToggle)

} // namespace morva
