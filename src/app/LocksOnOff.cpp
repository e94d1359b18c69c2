#include "app/LocksOnOff.h"

#include "platform/core/Registry.h"

namespace morva {

// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(LocksOnOff, ExtremeLockedToggle)
// clang-format on
// clang-format on

} // namespace morva
