#include "player/bedTrigger.h"

#include "audio/PlayerTrigger.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "platform/core/Registry.h"
#include "player/HidingPlaceButton.h"

namespace morva {

void bedTrigger::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) showIf(button, true);
}

// Going into the place switches the body off, which leaves this volume too:
// the button stays, to come out by.
void bedTrigger::onTriggerExit(Collider& other) {
    if (!isPlayer(other) || !button) return;
    if (auto* place = button->getComponent<HidingPlaceButton>(); place && place->PlayerHiding) return;
    button->setActive(false);
}

// clang-format off
MORVA_REGISTER(bedTrigger, MORVA_FIELD(button))
// clang-format on

} // namespace morva
