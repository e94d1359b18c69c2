// Morva's side of what hits her: the dart, the shot, the car and the freeze
// trap knock her out and leave a body (or a frozen statue) in her place while
// she is gone; the notice tells the player for how long.
#include "audio/fadeUpDownMorvaHunt.h"
#include "enemy/EnemyAIMorva.h"
#include "enemy/MorvaComeback.h"
#include "enemy/MorvaDifficulty.h"
#include "flow/MorvaGoneText.h"
#include "flow/SceneToggles.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"

namespace morva {

namespace {

void showNotice(const ObjectRef& notice) {
    if (notice) notice->requireComponent<MorvaGoneText>().textOnOff = true;
}

} // namespace

void EnemyAIMorva::knockOutStart() {
    if (!hitByArrow && !hitByGun && !hitByCar && !freeze) return;
    if (MorvaHuntMusicHolder) MorvaHuntMusicHolder->requireComponent<fadeUpDownMorvaHunt>().morvaDead = true;
    huntPlayer = false;
    if (ragdollSpawn) return;
    ragdollSpawn = true;
    setNavSpeed(0);
    auto& anim = animationHolder->requireComponent<Animation>();
    if (hitByArrow) {
        trace_.cause("hit by a dart");
        gameObject().setTag("Untagged");
        anim.crossFade("arrowHit");
        anim.setClipSpeed("arrowHit", 0.8f);
        startSequence(morvaHitByArrow());
    } else if (hitByGun) {
        trace_.cause("shot");
        morvaHitByGun();
    } else if (hitByCar) {
        trace_.cause("run over by the car");
        gameObject().setTag("Untagged");
        morvaHitByCar();
    } else {
        trace_.cause("caught in the freeze trap");
        gameObject().setTag("Untagged");
        anim.crossFade("freezeTrap");
        anim.setClipSpeed("freezeTrap", 1);
        startSequence(morvaFreeze());
    }
}

void EnemyAIMorva::replaceBody(KnockOut how) {
    // An ending already playing keeps her as she is: no body, no notice.
    if (endingPlaying(gameController.get())) return;
    const ObjectRef body = how == KnockOut::Shot     ? morvaForceRagdoll
                           : how == KnockOut::Freeze ? morvaFreezedoll
                                                     : morvaRagdoll;
    if (body) engine().instantiate(*body, transform().position(), transform().rotation());
    const bool shot = how == KnockOut::Shot;
    switch (engine().settings().get("DiffData")) {
        case kMorvaNormal: showNotice(shot ? morvaGoneNormalShotText : morvaGoneNormalText1); break;
        case kMorvaEasy: showNotice(shot ? morvaGoneEasyShotText : morvaGoneEasyText1); break;
        case kMorvaHard: showNotice(shot ? morvaGoneHardShotText : morvaGoneHardText1); break;
        case kMorvaExtreme: showNotice(shot ? morvaGoneExtremeShotText : morvaGoneExtremeText1); break;
        default: break; // practice: she is back soon enough without one
    }
    showIf(morvaDisaper, false);
}

Sequence EnemyAIMorva::morvaHitByArrow() {
    co_await wait(3);
    replaceBody(KnockOut::Dart);
}

Sequence EnemyAIMorva::morvaFreeze() {
    co_await wait(2.5);
    replaceBody(KnockOut::Freeze);
}

void EnemyAIMorva::morvaHitByGun() { replaceBody(KnockOut::Shot); }

void EnemyAIMorva::morvaHitByCar() { replaceBody(KnockOut::Car); }

// ---- what hits her -------------------------------------------------------------------------

void EnemyAIMorva::dartHit() {
    hitByArrow = true;
    spiderIsDead = playerHaveTeddy = false;
}

void EnemyAIMorva::shotHit() {
    hitByGun = true;
    spiderIsDead = playerHaveTeddy = false;
}

void EnemyAIMorva::pepperHit() {
    hitByPepper = hitByPepperStart = true;
    morvaPepperReact = false;
    showIf(morvaCloseTrigger, true);
    blindTimer = 30;
}

void EnemyAIMorva::freezeTrapHit() { freeze = true; }

void EnemyAIMorva::carHit() { hitByCar = true; }

void EnemyAIMorva::noArrow() {
    hitByArrow = hitByGun = hitByCar = freeze = morvaStandBesideCar = bastuKilled = ragdollSpawn = false;
    morvaInBastu = false;
    bastuTimer = 15;
    bastuDoorTimer = 20;
    bastuTimeOff = huntPlayer = morvaIsFollow = hitByPepperStart = morvaPepperReact = hitByPepper = seePlayer = false;
    waypointStop = true;
    showIf(morvaLock, false);
    // The knock-out took her tag, which every weapon and trap looks for: she
    // comes back to be hit again.
    gameObject().setTag("morva");
    setSeeing(true);
    crossFade("idle");
    if (playerHaveTeddy && spiderIsDead) {
        playerHaveTeddy = spiderIsDead = false;
    } else if (playerHaveTeddy) {
        setNavSpeed(morvasVarSpeed);
        setWalkClipSpeed(morvasAnimSpeed);
    } else {
        spiderIsDead = false;
    }
}

} // namespace morva
