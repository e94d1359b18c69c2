#include "player/hideCrouchButton.h"

#include "audio/PlayerTrigger.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "player/HidingPlaceButton.h"

namespace morva {

void hideCrouchButton::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) showIf(crouchButton, false);
}

// A mouth overlaps the duct it leads into: leaving the mouth for the duct
// must not bring the button back where there is no standing up.
void hideCrouchButton::onTriggerExit(Collider& other) {
    if (!isPlayer(other)) return;
    if (GameObject* m = engine().find("MorvaParent"))
        if (auto* her = m->getComponentInChildren<EnemyAIMorva>(true); her && her->playerInHole) return;
    showIf(crouchButton, true);
}

// clang-format off
MORVA_REGISTER(hideCrouchButton, MORVA_FIELD(crouchButton))
// clang-format on

} // namespace morva
