#include "enemy/EnemyAIMorva.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(EnemyAIMorva, MORVA_FIELD(timerBed) MORVA_FIELD(playerNearMorva) MORVA_FIELD(playerHaveTeddy)
                                 MORVA_FIELD(playerHiding) MORVA_FIELD(morvaInBastu) MORVA_FIELD(bastuTimer)
                                     MORVA_FIELD(bastuDoorTimer) MORVA_FIELD(bastuTimeOff))

} // namespace morva
