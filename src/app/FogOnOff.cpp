#include "app/FogOnOff.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER_DERIVED(FogOnOff, ExtremeLockedToggle)

} // namespace morva
