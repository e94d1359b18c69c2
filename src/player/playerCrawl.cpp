#include "player/playerCrawl.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(playerCrawl, MORVA_FIELD(PlayerHukarSig))

} // namespace morva
