#include "player/bedEyes2.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(bedEyes2, MORVA_FIELD(lookAtMorva))

} // namespace morva
