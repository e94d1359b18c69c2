/*
 * Handles arrivals at a volume that both Morva and the player can enter. Her first arrival, if she
 * does not see the player, sets up a short search and silences the noises and the lamp. The
 * player's arrival sets playerEscaped, after which her arrivals change nothing here.
 */
#include "enemy/morvaClosePrisondoor.h"

#include "enemy/EnemyAIMorva.h"
#include "enemy/camLampBlink.h"
#include "flow/SceneToggles.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace morva {

void morvaClosePrisondoor::onTriggerEnter(Collider& other) {
    // Her own trigger volume would count as a second arrival: only bodies count.
    if (other.isTrigger) return;
    const std::string& tag = other.gameObject().tag();
    EnemyAIMorva& her = EnemyAIMorva::on(morva);
    if (tag == "morva" && !playerEscaped && !her.seePlayer) {
        if (!firstTime) {
            firstTime = true;
            her.prisondoorClosed = true;
            her.morvaHearObject = false;
            her.startTimerSearch = true;
            her.timerSearch = 4; // 4 s of her 8 s search are left
            showIf(noiceObjects, false);
            // soundOff ends the blinking as well as the beep, because blink returns on it.
            if (camSound) camSound->requireComponent<camLampBlink>().soundOff = true;
        } else {
            // Later arrivals take back the prisondoorClosed flag that the first one set.
            her.prisondoorClosed = false;
        }
    }
    if (tag == "Player") {
        // Undoes the two flags that cameraSeeTrigger set on her AI when the player was seen.
        her.playerInPrison = her.playerHiding = false;
        playerEscaped = true;
    }
}

void morvaClosePrisondoor::onTriggerStay(Collider& other) {
    if (other.isTrigger || other.gameObject().tag() != "morva") return;
    if (EnemyAIMorva::on(morva).seePlayer && doorClosed) doorClosed = false;
}

// clang-format off
MORVA_REGISTER(morvaClosePrisondoor,
    MORVA_FIELD(prisonDoor) MORVA_FIELD(morva) MORVA_FIELD(morvaEyes) MORVA_FIELD(noiceObjects) MORVA_FIELD(planka1)
    MORVA_FIELD(planka2) MORVA_FIELD(planka3) MORVA_FIELD(doorClosed) MORVA_FIELD(camSound) MORVA_FIELD(firstTime)
    MORVA_FIELD(playerEscaped))
// clang-format on

} // namespace morva
