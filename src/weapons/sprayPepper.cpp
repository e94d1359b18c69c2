#include "weapons/sprayPepper.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(sprayPepper, MORVA_FIELD(sprayTime))

} // namespace morva
