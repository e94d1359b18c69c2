#include "weapons/sprayPepper.h"

#include "platform/core/Registry.h"

namespace morva {

// clang-format off
// clang-format off
MORVA_REGISTER(sprayPepper, MORVA_FIELD(sprayTime))
// clang-format on
// clang-format on

} // namespace morva
