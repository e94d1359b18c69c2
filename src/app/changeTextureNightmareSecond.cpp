#include "app/changeTextureNightmareSecond.h"

#include "platform/core/Registry.h"

namespace morva {

// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(changeTextureNightmareSecond, changeTextureNightmare)
// clang-format on
// clang-format on

} // namespace morva
