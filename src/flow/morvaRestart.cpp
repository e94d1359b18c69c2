#include "flow/morvaRestart.h"

#include "app/StoredSettings.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/nav/NavMeshAgent.h"

namespace morva {

namespace {

// Seconds she lies knocked out: [short, long] by stored difficulty code.
bool knockOutSeconds(int diff, bool longer, float& seconds) {
    switch (diff) {
        case kDiffNormal: seconds = longer ? 60 : 30; return true;
        case kDiffEasy: seconds = longer ? 120 : 90; return true;
        case kDiffHard: seconds = longer ? 30 : 0; return true;
        case kDiffExtreme: seconds = longer ? 15 : 0; return true;
        default: return false; // Practice and unknown codes keep what was loaded
    }
}

} // namespace

void morvaRestart::setTime() { knockOutSeconds(StoredSettings(engine().settings()).difficulty(), false, timerCount); }
void morvaRestart::setTime2() { knockOutSeconds(StoredSettings(engine().settings()).difficulty(), true, timerCount); }

void morvaRestart::update() {
    const float dt = engine().time().deltaTime;
    countDown(startTimer, dt);
    countDown(startTimer2, dt);
}

void morvaRestart::countDown(bool& running, float dt) {
    if (!running) return;
    timerCount -= dt;
    if (timerCount >= 0 && !playerFallDead) return;
    running = false;
    bringBack();
}

void morvaRestart::bringBack() {
    const int n = engine().random().range(1, 5);
    RandomNR = static_cast<float>(n);
    const ObjectRef places[] = {MorvaStartPos1, MorvaStartPos2, MorvaStartPos3, MorvaStartPos4};
    // Hidden while she moves, so her walker is placed again where she stands.
    Morva->setActive(false);
    Morva->transform().setPosition(places[n - 1]->transform().position());
    Morva->setActive(true);
    showIf(MorvaBody, true);
    playerFallDead = false;
    noArrow();
}

void morvaRestart::noArrow() {
    auto& ai = Morva->requireComponent<EnemyAIMorva>();
    ai.hitByArrow = ai.hitByGun = ai.hitByCar = ai.freeze = ai.morvaStandBesideCar = false;
    ai.bastuKilled = ai.ragdollSpawn = ai.morvaInBastu = false;
    ai.bastuTimer = 15;
    ai.bastuDoorTimer = 20;
    ai.bastuTimeOff = ai.huntPlayer = ai.morvaIsFollow = false;
    ai.hitByPepperStart = ai.morvaPepperReact = ai.hitByPepper = ai.seePlayer = false;
    ai.waypointStop = true;
    showIf(MorvaEyeLock, false);
    if (ai.playerHaveTeddy && ai.spiderIsDead) {
        ai.playerHaveTeddy = ai.spiderIsDead = false;
    } else if (ai.playerHaveTeddy) {
        // Still carrying the teddy: she comes back at the pace she hunts it with.
        if (ai.navComponent) ai.navComponent->speed = ai.morvasVarSpeed;
        if (ai.animationHolder)
            if (auto* anim = ai.animationHolder->getComponent<Animation>())
                if (AnimationState* walk = anim->state("Walk")) walk->setSpeed(ai.morvasAnimSpeed);
    } else {
        ai.spiderIsDead = false;
    }
}

// clang-format off
MORVA_REGISTER(morvaRestart,
    MORVA_FIELD(Morva) MORVA_FIELD(MorvaBody) MORVA_FIELD(MorvaEyeLock) MORVA_FIELD(MorvaStartPos1)
    MORVA_FIELD(MorvaStartPos2) MORVA_FIELD(MorvaStartPos3) MORVA_FIELD(MorvaStartPos4) MORVA_FIELD(timerCount)
    MORVA_FIELD(startTimer) MORVA_FIELD(startTimer2) MORVA_FIELD(RandomNR) MORVA_FIELD(playerFallDead)
    MORVA_OP(setTime) MORVA_OP(setTime2) MORVA_OP(noArrow))
// clang-format on

} // namespace morva
