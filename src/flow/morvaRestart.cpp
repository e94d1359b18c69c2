#include "flow/morvaRestart.h"

#include "app/StoredSettings.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

namespace {

// Seconds she lies knocked out: [short, long] by stored difficulty code.
bool loadKnockOutSeconds(int diff, bool longer, float& seconds) {
    switch (diff) {
        case kDiffNormal: seconds = longer ? 60 : 30; return true;
        case kDiffEasy: seconds = longer ? 120 : 90; return true;
        case kDiffHard: seconds = longer ? 30 : 0; return true;
        case kDiffExtreme: seconds = longer ? 15 : 0; return true;
        default: return false; // Practice and unknown codes keep what was loaded
    }
}

} // namespace

void morvaRestart::setTime() { loadKnockOutSeconds(StoredSettings(engine().settings()).difficulty(), false, timerCount); }
void morvaRestart::setTime2() { loadKnockOutSeconds(StoredSettings(engine().settings()).difficulty(), true, timerCount); }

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
    // Her own reset clears the hurts, the chase and the sauna, gives her tag
    // and her sight back and her pace while the teddy is carried.
    Morva->requireComponent<EnemyAIMorva>().noArrow();
    showIf(MorvaEyeLock, false);
}

// clang-format off
MORVA_REGISTER(morvaRestart,
    MORVA_FIELD(Morva) MORVA_FIELD(MorvaBody) MORVA_FIELD(MorvaEyeLock) MORVA_FIELD(MorvaStartPos1)
    MORVA_FIELD(MorvaStartPos2) MORVA_FIELD(MorvaStartPos3) MORVA_FIELD(MorvaStartPos4) MORVA_FIELD(timerCount)
    MORVA_FIELD(startTimer) MORVA_FIELD(startTimer2) MORVA_FIELD(RandomNR) MORVA_FIELD(playerFallDead)
    MORVA_OP(setTime) MORVA_OP(setTime2) MORVA_OP(noArrow))
// clang-format on

} // namespace morva
