#include "flow/playerCaught.h"

#include "platform/core/Registry.h"

namespace morva {

Sequence playerCaught::fallingDead() {
    ++fallingDeadRuns;
    co_return;
}

MORVA_REGISTER(playerCaught, MORVA_FIELD(morvaTakePlayer) MORVA_FIELD(spiderBitePlayer) MORVA_FIELD(explodingPlayer)
                                 MORVA_FIELD(startFOV) MORVA_FIELD(fallingDeadRuns) MORVA_OP(fallingDead))

} // namespace morva
