#include "world/prisonDoorOpenClose.h"

#include "platform/core/Registry.h"

namespace morva {

// clang-format off
// clang-format off
MORVA_REGISTER(prisonDoorOpenClose, MORVA_FIELD(sprint1Bort) MORVA_FIELD(sprint2Bort) MORVA_FIELD(doorLocked))
// clang-format on
// clang-format on

} // namespace morva
