#include "interaction/dropObjects.h"

#include "interaction/InventoryController.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace morva {

void dropObjects::start() {
    component<Button>().onClick.addListener(
        [this] {
            auto& inventory = gameController->requireComponent<InventoryController>();
            inventory.CheckInventory();
            inventory.NoObjectText();
        },
        this);
}

MORVA_REGISTER(dropObjects, MORVA_FIELD(gameController))

} // namespace morva
