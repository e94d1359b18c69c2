#include "player/bedEyes2.h"

#include "platform/core/Registry.h"

namespace morva {

// clang-format off
// clang-format off
MORVA_REGISTER(bedEyes2, MORVA_FIELD(lookAtMorva))
// clang-format on
// clang-format on

} // namespace morva
