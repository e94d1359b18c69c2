#include "player/bedEyes3.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(bedEyes3, MORVA_FIELD(lookAtMorva))

} // namespace morva
