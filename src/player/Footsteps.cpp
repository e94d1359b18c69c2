#include "player/Footsteps.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(Footsteps, MORVA_FIELD(day2) MORVA_FIELD(day3))

} // namespace morva
