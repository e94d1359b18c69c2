#include "app/changeTextureNightmareSecond.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER_DERIVED(changeTextureNightmareSecond, changeTextureNightmare)

} // namespace morva
