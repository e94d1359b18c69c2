/*
 * Makes a click on its Button call CheckInventory and then NoObjectText on the inventory.
 */
#include "interaction/dropObjects.h"

#include "interaction/InventoryController.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace morva {

void dropObjects::start() {
    component<Button>().onClick.addListener(
        [this] {
            // Looked up at each click, so gameController needs its InventoryController then, not
            // at start.
            auto& inventory = gameController->requireComponent<InventoryController>();
            inventory.CheckInventory();
            inventory.NoObjectText();
        },
        this);
}

// clang-format off
// clang-format off
MORVA_REGISTER(dropObjects, MORVA_FIELD(gameController))
// clang-format on
// clang-format on

} // namespace morva
