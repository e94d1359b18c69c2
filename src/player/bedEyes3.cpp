#include "player/bedEyes3.h"

#include "platform/core/Registry.h"

namespace morva {

// clang-format off
MORVA_REGISTER_DERIVED(bedEyes3, bedEyes)
// clang-format on

} // namespace morva
