#include "player/bedEyes.h"

#include "platform/core/Registry.h"

namespace morva {

// clang-format off
// clang-format off
MORVA_REGISTER(bedEyes, MORVA_FIELD(lookAtMorva))
// clang-format on
// clang-format on

} // namespace morva
