/*
 * Plays the end of a day that finished under a bed as one timed sequence. The screen is black for
 * almost 5 s before anything is moved, so the player never sees the reset. After that the order
 * matters: bed views close, the player object comes back, held things are dropped, and only then
 * are player and Morva moved to their starts. blackScreenTexture, Player, playerCam, Morva and
 * daysCountHolder are used without a test and must be set.
 */
#include "flow/playerCaughtUnderBed.h"

#include "audio/backgroundSound.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "flow/endDay.h"
#include "flow/resetDay.h"
#include "flow/startNewDay.h"
#include "interaction/PickUp.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "player/CameraFollowExample.h"
#include "player/HidingPlaceButton.h"
#include "player/bedEyes.h"

namespace morva {

void playerCaughtUnderBed::beartrapDestroy() { destroySprungTraps(engine(), beartraps); }

// The view of whichever bed the player lay under goes, and every bed button
// forgets that it hid someone.
void playerCaughtUnderBed::closeBedViews() {
    // Holder and camera are paired by index. Those already off are skipped, so the second call in
    // EndDayUnderBed() has work to do only if something was switched on again in between.
    const ObjectRef holders[] = {bedCam1Holder, bedCam2Holder, bedCam3Holder};
    const ObjectRef cams[] = {bedCam1, bedCam2, bedCam3};
    for (int b = 0; b < 3; ++b) {
        GameObject* holder = holders[b].get();
        if (!holder || !holder->activeSelf()) continue;
        if (GameObject* cam = cams[b].get())
            if (auto* e = cam->getComponent<bedEyes>()) { // bedEyes2 and 3 are bedEyes too
                e->lookAtMorva = false;
                if (e->playerStopscript) e->playerStopscript->setEnabled(true);
            }
        holder->setActive(false);
    }
    for (const ObjectRef* o : {&bedButton1, &bedButton2, &bedButton3})
        if (GameObject* g = o->get(); g && g->activeSelf()) {
            if (auto* place = g->getComponent<HidingPlaceButton>()) place->PlayerHiding = false;
            g->setActive(false);
        }
}

// dropHeld can raise the drop request but not withdraw it: passing false leaves dropObject as it
// was, so the later setTaken(false, false) does not cancel a drop still pending.
void playerCaughtUnderBed::setTaken(bool taken, bool dropHeld) {
    if (!PickUpHolder) return;
    auto& pick = PickUpHolder->requireComponent<PickUp>();
    pick.playerTaken = taken;
    if (dropHeld) pick.dropObject = true;
}

Sequence playerCaughtUnderBed::EndDayUnderBed() {
    showIf(mittPrick, false);
    co_await wait(1.7);
    setMusicCaught(teddyMusicHolder, morvaHuntMusicHolder);
    blackScreenTexture->requireComponent<Image>().crossFadeAlpha(1, 0.2f, false);
    co_await wait(2);
    if (soundHolder2) soundHolder2->requireComponent<backgroundSound>().fadeDown = true;
    co_await wait(3);

    showIf(allBedButtons, true);
    closeBedViews();
    Player->setActive(true);
    setTaken(true, false);
    if (GameObject* cam = engine().find("Main Camera")) {
        playerStop = ObjectRef(cam);
        playerStopscript = CompRef<CameraFollowExample>(cam->getComponent<CameraFollowExample>());
    }
    if (playerStopscript) playerStopscript->rotationx = 0;
    playerCam->transform().setLocalRotation(Quat(1, 0, 0, 0));
    // What the player held falls where they were taken.
    setTaken(true, true);
    // The drop is just a flag on PickUp, so this pause, about six frames at 60 a second, leaves
    // time for it to be acted on while playerTaken is still set and the player has not yet been
    // moved to the bed.
    co_await wait(0.1);

    setTaken(false, false);
    showIf(dropButtonHolder, true);
    showIf(shootButtonHolder, true);
    showIf(dropButton, false);
    showIf(playerInBedCam, true);
    putBackAtStart(Player, PlayerStartPos, Morva, MorvaStartPos);
    for (const ObjectRef* o : {&joystickTexture, &joystickRingTexture})
        if (*o) setAlpha(*o, 0);
    for (const ObjectRef* o : {&joystick, &crouchButton, &optionButton, &spraySoundholder}) showIf(*o, false);
    showIf(remoteAndSprayButtonParent, true);
    showIf(allBedButtons, true);
    showIf(bastuSteamHolder, false);
    closeBedViews();
    auto& ai = Morva->requireComponent<EnemyAIMorva>();
    // The watch in playerCaught also lowers the four bed-hiding flags once the player is active,
    // but it leaves the chase flags, morvaLookUnderBed, playerInHole and spiderIsDead alone, so
    // those depend on being cleared here.
    ai.playerGetCaught = ai.attackingPlayer = ai.huntPlayer = false;
    ai.setEnabled(false);
    ai.morvaLookUnderBed = ai.hidingUnderBed1 = ai.hidingUnderBed2 = ai.hidingUnderBed3 = false;
    ai.playerHidingUnderBed = ai.playerInHole = ai.spiderIsDead = false;
    showIf(mittPrick, false);
    if (playerBedAnim) {
        auto& anim = playerBedAnim->requireComponent<Animation>();
        // A negative speed runs the clip backwards, here at fifty times its pace, so five seconds
        // of it would pass in 0.1 s. The state is used only once play() has reported success.
        if (anim.play("PlayerInBed")) anim.state("PlayerInBed")->setSpeed(-50);
    }
    auto& days = daysCountHolder->requireComponent<startNewDay>();
    // newDay() runs as a sequence of its own and is not awaited, so resetDays() and the trap
    // clearing follow without a pause, whatever waits newDay() contains.
    days.startSequence(days.newDay());
    daysCountHolder->requireComponent<resetDay>().resetDays();
    beartrapDestroy();
}

// clang-format off
// clang-format off
MORVA_REGISTER(playerCaughtUnderBed,
    MORVA_FIELD(blackScreenTexture) MORVA_FIELD(daysCountHolder) MORVA_FIELD(playerBedAnim)
    MORVA_FIELD(playerInBedCam) MORVA_FIELD(Morva) MORVA_FIELD(Player) MORVA_FIELD(PlayerStartPos)
    MORVA_FIELD(MorvaStartPos) MORVA_FIELD(playerCam) MORVA_FIELD(playerStop) MORVA_FIELD(playerStopscript)
    MORVA_FIELD(bedCam1Holder) MORVA_FIELD(bedCam2Holder) MORVA_FIELD(bedCam3Holder) MORVA_FIELD(bedCam1)
    MORVA_FIELD(bedCam2) MORVA_FIELD(bedCam3) MORVA_FIELD(bedButton1) MORVA_FIELD(bedButton2)
    MORVA_FIELD(bedButton3) MORVA_FIELD(allBedButtons) MORVA_FIELD(joystick) MORVA_FIELD(joystickTexture)
    MORVA_FIELD(joystickRingTexture) MORVA_FIELD(crouchButton) MORVA_FIELD(optionButton)
    MORVA_FIELD(spraySoundholder) MORVA_FIELD(dropButtonHolder) MORVA_FIELD(shootButtonHolder)
    MORVA_FIELD(dropButton) MORVA_FIELD(remoteAndSprayButtonParent) MORVA_FIELD(bastuSteamHolder)
    MORVA_FIELD(mittPrick) MORVA_FIELD(DoorHolder) MORVA_FIELD(PickUpHolder) MORVA_FIELD(furnitureHolder)
    MORVA_FIELD(soundHolder2) MORVA_FIELD(teddyMusicHolder) MORVA_FIELD(morvaHuntMusicHolder)
    MORVA_FIELD(beartraps) MORVA_OP(EndDayUnderBed) MORVA_OP(beartrapDestroy))
// clang-format on
// clang-format on

} // namespace morva
