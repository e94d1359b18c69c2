/*
 * Turns the player's entry into the cell into a chain of events. onTriggerEnter starts seen, which
 * marks the player as imprisoned on both Morva's AI and the player's PickUp, starts the lamp,
 * shuts the door and then reveals the noise objects on a timer. The flags camSee, camActivated and
 * doorClosed keep those steps from being repeated.
 */
#include "enemy/cameraSeeTrigger.h"

#include "enemy/EnemyAIMorva.h"
#include "enemy/camLampBlink.h"
#include "enemy/stopMorva.h"
#include "flow/SceneToggles.h"
#include "interaction/PickUp.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "world/prisonDoorOpenClose.h"

namespace morva {

void cameraSeeTrigger::onTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == "Player" && !camSee) startSequence(seen());
    // Morva's own entry ends the imprisonment on her AI only; playerHiding and the PickUp's flag
    // keep their values.
    if (tag == "morva") EnemyAIMorva::on(Morva).playerInPrison = false;
}

Sequence cameraSeeTrigger::seen() {
    EnemyAIMorva& her = EnemyAIMorva::on(Morva);
    her.playerInPrison = her.playerHiding = true;
    if (player)
        if (auto* pick = player->getComponentInChildren<PickUp>(true)) pick->playerInPrison = true;
    showIf(doorTrigger, true);
    // The lamp restarts itself after each round, so a second start would run another blink chain
    // beside the first.
    if (!camActivated) {
        camActivated = true;
        cameraAlarm->requireComponent<camLampBlink>().startBlink = true;
    }
    if (!doorClosed) {
        doorClosed = true;
        prisonDoor->requireComponent<Animation>().play("prisondoorClose");
        prisonDoor->requireComponent<prisonDoorOpenClose>().doorLocked = true;
    }
    const ObjectRef* planks[] = {&planka1, &planka2, &planka3};
    // A board that is no longer found by its name has been taken down, so it is left visible.
    for (int k = 0; k < 3; ++k)
        if (engine().find(kAtticPlankNames[k])) showIf(*planks[k], false);
    camSee = true;
    // The noises that bring her come once, with the player's first time in
    // the cell; anyone else walking in does not start them again.
    if (!noiceObject1) co_return;
    // The four noises come at 0, 15, 30 and 45 s, and the lamp is told to stop together with the
    // last.
    showIf(noiceObject1, true);
    co_await wait(15);
    showIf(noiceObject2, true);
    co_await wait(15);
    showIf(noiceObject3, true);
    co_await wait(15);
    showIf(noiceObject4, true);
    cameraAlarm->requireComponent<camLampBlink>().soundOff = true;
}

// clang-format off
MORVA_REGISTER(cameraSeeTrigger,
    MORVA_FIELD(noiceObject1) MORVA_FIELD(noiceObject2) MORVA_FIELD(noiceObject3) MORVA_FIELD(noiceObject4)
    MORVA_FIELD(camSee) MORVA_FIELD(camActivated) MORVA_FIELD(doorClosed) MORVA_FIELD(Morva) MORVA_FIELD(player)
    MORVA_FIELD(doorTrigger) MORVA_FIELD(planka1) MORVA_FIELD(planka2) MORVA_FIELD(planka3) MORVA_FIELD(cameraAlarm)
    MORVA_FIELD(galler) MORVA_FIELD(gallerColliders) MORVA_FIELD(prisonDoor))
// clang-format on

} // namespace morva
