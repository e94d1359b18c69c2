#include "app/BetweenScenesValues.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void BetweenScenesValues::awake() { engine().dontDestroyOnLoad(gameObject()); }

MORVA_REGISTER(BetweenScenesValues)

} // namespace morva
