#include "interaction/SeeObjects.h"

#include "interaction/PickUp.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace morva {

void SeeObjects::start() {
    component<Button>().onClick.addListener([this] { handHolder->requireComponent<PickUp>().pickUp = true; }, this);
}

// clang-format off
// clang-format off
MORVA_REGISTER(SeeObjects, MORVA_FIELD(handHolder))
// clang-format on
// clang-format on

} // namespace morva
