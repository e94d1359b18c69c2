#include "flow/playerCaught.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(playerCaught, MORVA_FIELD(morvaTakePlayer) MORVA_FIELD(spiderBitePlayer) MORVA_FIELD(explodingPlayer) MORVA_FIELD(startFOV))

} // namespace morva
