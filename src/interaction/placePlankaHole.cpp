#include "interaction/placePlankaHole.h"

#include "interaction/InventoryController.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace morva {

void placePlankaHole::start() {
    component<Button>().onClick.addListener(
        [this] { gameController->requireComponent<InventoryController>().placePlankaHole(); }, this);
}

// clang-format off
// clang-format off
MORVA_REGISTER(placePlankaHole, MORVA_FIELD(gameController))
// clang-format on
// clang-format on

} // namespace morva
