#include "app/FogOnOff.h"

#include "platform/core/Registry.h"

namespace morva {

// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(FogOnOff, ExtremeLockedToggle)
// clang-format on
// clang-format on

} // namespace morva
