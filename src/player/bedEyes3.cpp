#include "player/bedEyes3.h"

#include "platform/core/Registry.h"

namespace morva {

// clang-format off
// clang-format off
MORVA_REGISTER(bedEyes3, MORVA_FIELD(lookAtMorva))
// clang-format on
// clang-format on

} // namespace morva
