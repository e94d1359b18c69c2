#include "app/BetweenScenesValues.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void BetweenScenesValues::awake() { engine().dontDestroyOnLoad(gameObject()); }

// clang-format off
// clang-format off
MORVA_REGISTER(BetweenScenesValues)
// clang-format on
// clang-format on

} // namespace morva
