// What Morva leaves behind on her rounds: 15 s after a noise she has the house
// tidied, and 10 s after a search she stops to set a bear trap; the day's end
// takes her traps away.
#include "enemy/EnemyAIMorva.h"
#include "enemy/MorvaComeback.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/store/SettingsStore.h"

namespace morva {

Sequence EnemyAIMorva::cleaning() {
    co_await wait(15);
    startTidyUp(gameController.get());
}

Sequence EnemyAIMorva::dropBearTrap() {
    co_await wait(10);
    // A day that ended meanwhile (she is switched off until the next) gets no trap.
    if (!enabled() || morvaIsFollow || hitByArrow || hitByGun || morvaInBastu || bastuKilled || hitByCar ||
        hitByPepperStart || freeze)
        co_return;
    setNavSpeed(0);
    droppingBeartrap = true;
    co_await wait(1);
    const ObjectRef trap = engine().settings().get("NightMareOnOff") == 0 ? bearTrap : bearTrapOrganic;
    if (trap && bearTrapSP && enabled())
        trapsSet_.emplace_back(
            &engine().instantiate(*trap, bearTrapSP->transform().position(), bearTrapSP->transform().rotation()));
    co_await wait(1);
    droppingBeartrap = false;
    if (!enabled()) co_return; // the day ended while she stooped: she stands till the morning
    setNavSpeed(kPatrolSpeed);
    crossFade(moving() ? "Walk" : "idle");
}

// The day's end switches her behaviour off: the traps she set that day go
// with it, so they never pile up over the days. A knock-out hides her object
// instead and leaves them lying.
void EnemyAIMorva::onDisable() {
    if (enabled()) return;
    for (ObjectRef& t : trapsSet_)
        if (GameObject* g = t.get(); g && !g->destroying()) engine().destroy(*g);
    trapsSet_.clear();
    // Nor does she wake up still chasing or searching for yesterday's player:
    // the morning starts her on her rounds, to the waypoint she last drew.
    morvaIsFollow = seePlayer = seePlayerTimer = startTimerSearch = MorvaSearching = false;
    timerSee = timerSearch = 0;
    if (target == player) target = waypoint((static_cast<int>(number) + 1) / 2);
    // She stands still overnight (the capture stopped her) and walks again
    // when the morning switches her on.
    dayEnded_ = true;
}

void EnemyAIMorva::onEnable() {
    if (!dayEnded_) return;
    dayEnded_ = false;
    if (navComponent) setNavSpeed(kPatrolSpeed);
}

} // namespace morva
