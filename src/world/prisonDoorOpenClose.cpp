#include "world/prisonDoorOpenClose.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(prisonDoorOpenClose, MORVA_FIELD(sprint1Bort) MORVA_FIELD(sprint2Bort))

} // namespace morva
