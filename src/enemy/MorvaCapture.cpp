// Morva's side of a capture: how she takes the player, out in the open or
// from the coffins and the car, before the player's capture watch ends the day.
#include "app/StoredSettings.h"
#include "audio/fadeUpDownMorvaHunt.h"
#include "audio/soundEffects.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "flow/playerCaught.h"
#include "platform/core/Engine.h"
#include "player/playerCrawl.h"
#include "weapons/playerInBeartrap.h"

namespace morva {

namespace {

// The player comes out of the coffin or the car where she opens it.
void revealAt(const ObjectRef& player, const ObjectRef& Player, const ObjectRef& place, const ObjectRef& hiddenHead) {
    if (place) player->transform().setPosition(place->transform().position());
    Player->setActive(true);
    showIf(hiddenHead, false);
}

} // namespace

Sequence EnemyAIMorva::Playercaught() {
    if (incapacitated() || playerInHole) co_return;
    const bool inCoffin = playerHidingInCoffin, inCoffinBY = playerHidingInCoffinBackyard;
    const bool inCar = playerHidingInCar;
    auto& caught = player->requireComponent<playerCaught>();
    const bool nightmare = StoredSettings(engine().settings()).nightmare();
    auto standUp = [&] {
        if (playerHukaKnapp) playerHukaKnapp->requireComponent<playerCrawl>().standUp();
        showIf(playerHukaKnappParent, false);
    };
    auto takeHold = [&] {
        caught.startFOV = true;
        caught.morvaTakePlayer = true;
        if (nightmare && MorvaHuntMusicHolder) {
            auto& music = MorvaHuntMusicHolder->requireComponent<fadeUpDownMorvaHunt>();
            music.morvaSmackPlayer = music.playerCaught = true;
        }
    };
    auto hit = [&] {
        if (gameController) gameController->requireComponent<playerInBeartrap>().playerHit();
    };
    auto openLid = [&](const ObjectRef& lock, float angle) {
        if (lock) lock->transform().setLocalEulerAngles({angle, 0, 0});
    };

    if (playerHidingUnderBed) { // the bed check ends that day itself
        setNavSpeed(0);
        co_return;
    }

    if (!playerCaughtLastTime) {
        // A hidden body is brought out first: the capture watch only runs on
        // a player who is there.
        if (inCoffin) revealAt(player, Player, PlayerCoffinPos, coffinHead1);
        if (inCoffinBY) revealAt(player, Player, PlayerCoffinBYPos, coffinHead2);
        if (inCar) revealAt(player, Player, PlayerCarPos, carHead);
        standUp();
        if (!moving()) crossFade("idle");
        caught.startFOV = true;
        caught.morvaTakePlayer = true;
        MorvaGonnaSmack = false;
        setNavSpeed(0);
        co_return;
    }

    if (inCoffin || inCoffinBY) {
        revealAt(player, Player, inCoffin ? PlayerCoffinPos : PlayerCoffinBYPos, inCoffin ? coffinHead1 : coffinHead2);
        if (inCoffin) openLid(coffinLock, -153.846f);
        else openLid(coffinLockBY, 165.669f);
        setNavSpeed(0);
        if (dontHitPlayer) {
            crossFade("idle");
            setNavSpeed(0);
            co_return;
        }
        standUp();
        crossFade("Hit");
        takeHold();
        co_await wait(0.6);
        co_await wait(0.3);
        hit();
        MorvaGonnaSmack = false;
        setNavSpeed(0);
        co_return;
    }

    if (inCar) {
        revealAt(player, Player, PlayerCarPos, carHead);
        setNavSpeed(0);
        if (dontHitPlayer) {
            crossFade("idle");
            setNavSpeed(0);
            co_return;
        }
        standUp();
        crossFade("Hit");
        takeHold();
        if (playerSounds) playerSounds->requireComponent<soundEffects>().CarOut();
        playerStartCar = false;
        showIf(engineOnSound, false);
        showIf(engineOffSound, true);
        showIf(engineStartSound, false);
        morvaStandBesideCar = false;
        showIf(ObjectHolder, true);
        co_await wait(0.6);
        co_await wait(0.3);
        hit();
        MorvaGonnaSmack = false;
        showIf(engineOffSound, false);
        setNavSpeed(0);
        co_return;
    }

    // Out in the open.
    playerNearMorva = false;
    MorvaGonnaSmack = false;
    setNavSpeed(0);
    if (dontHitPlayer) {
        crossFade("idle");
        setNavSpeed(0);
        co_return;
    }
    standUp();
    crossFade("Hit_d1");
    takeHold();
    // The spider's own reaction to her capture comes with the spider.
    co_await wait(0.6);
    if (playerSounds) playerSounds->requireComponent<soundEffects>().playerGetHit();
    co_await wait(0.3);
    hit();
    setNavSpeed(0);
}

} // namespace morva
