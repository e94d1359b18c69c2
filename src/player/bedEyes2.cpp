#include "player/bedEyes2.h"

#include "platform/core/Registry.h"

namespace morva {

// clang-format off
MORVA_REGISTER_DERIVED(bedEyes2, bedEyes)
// clang-format on

} // namespace morva
