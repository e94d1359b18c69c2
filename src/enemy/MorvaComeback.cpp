/*
 * Reads flags and starts countdowns on the game controller, looking the component up afresh on
 * each call. A null controller or an absent component counts as "no" for the two questions and as
 * nothing to do for the two starters, so callers can pass an empty reference's pointer straight
 * in.
 */
#include "enemy/MorvaComeback.h"

#include "flow/morvaRestart.h"
#include "flow/playerDead.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace morva {

bool endingPlaying(const GameObject* gameController) {
    const auto* dead = gameController ? gameController->getComponent<playerDead>() : nullptr;
    return dead && dead->endSceneRunning;
}

bool playerFellWhileSheLies(const GameObject* gameController) {
    const auto* restart = gameController ? gameController->getComponent<morvaRestart>() : nullptr;
    return restart && restart->playerFallDead;
}

void startComeback(const GameObject* gameController, bool shot) {
    auto* restart = gameController ? gameController->getComponent<morvaRestart>() : nullptr;
    if (!restart) return;
    // The time is loaded before its flag is raised. A shot uses setTime2 with startTimer2, the
    // rest setTime with startTimer.
    if (shot) {
        restart->setTime2();
        restart->startTimer2 = true;
    } else {
        restart->setTime();
        restart->startTimer = true;
    }
}

void startTidyUp(const GameObject* gameController) {
    // The furniture's own reset comes with the furniture; until a house has
    // it, its operation is looked up by name and simply missing.
    if (!gameController) return;
    Component* c = gameController->getComponent("furnitureControlls");
    if (!c) return;
    // The argument list is empty, so an operation that takes parameters is passed over.
    if (const OpInfo* op = Registry::global().findFor(*c)->op("cleanUp"); op && op->params.empty()) op->call(*c, {});
}

} // namespace morva
