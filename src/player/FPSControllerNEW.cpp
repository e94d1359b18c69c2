#include "player/FPSControllerNEW.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(FPSControllerNEW, MORVA_FIELD(forwardSpeed) MORVA_FIELD(backwardSpeed) MORVA_FIELD(sidestepSpeed)
                                     MORVA_FIELD(day2) MORVA_FIELD(day3))

} // namespace morva
