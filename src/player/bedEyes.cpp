#include "player/bedEyes.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(bedEyes, MORVA_FIELD(lookAtMorva))

} // namespace morva
