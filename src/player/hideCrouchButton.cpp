#include "player/hideCrouchButton.h"

#include "audio/PlayerTrigger.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "platform/core/Registry.h"
#include "player/HidingPlaceButton.h"

namespace morva {

void hideCrouchButton::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) showIf(crouchButton, false);
}

void hideCrouchButton::onTriggerExit(Collider& other) {
    if (isPlayer(other)) showIf(crouchButton, true);
}

// clang-format off
MORVA_REGISTER(hideCrouchButton, MORVA_FIELD(crouchButton))
// clang-format on

} // namespace morva
