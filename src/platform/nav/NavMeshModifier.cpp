#include "platform/nav/NavMeshModifier.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(NavMeshModifier, MORVA_FIELD(ignoreFromBuild) MORVA_FIELD(area) MORVA_FIELD(applyToChildren))

} // namespace morva
