#include "platform/nav/NavMeshModifier.h"

#include "platform/core/Registry.h"

namespace morva {

// clang-format off
// clang-format off
MORVA_REGISTER(NavMeshModifier, MORVA_FIELD(ignoreFromBuild) MORVA_FIELD(area) MORVA_FIELD(applyToChildren))
// clang-format on
// clang-format on

} // namespace morva
