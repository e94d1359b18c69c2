#include "player/bedButton2.h"

#include "enemy/EnemyAIMorva.h"
#include "platform/core/Registry.h"

namespace morva {

void bedButton2::setBedFlag(EnemyAIMorva& her, bool hidden) { her.hidingUnderBed2 = hidden; }

// clang-format off
MORVA_REGISTER_DERIVED(bedButton2, bedButton)
// clang-format on

} // namespace morva
