#include "player/bedButton3.h"

#include "enemy/EnemyAIMorva.h"
#include "platform/core/Registry.h"

namespace morva {

void bedButton3::setBedFlag(EnemyAIMorva& her, bool hidden) { her.hidingUnderBed3 = hidden; }

// clang-format off
MORVA_REGISTER_DERIVED(bedButton3, bedButton)
// clang-format on

} // namespace morva
