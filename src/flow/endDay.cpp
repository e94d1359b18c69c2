/*
 * Ends a day in two stages. EndDay is a timed sequence that quiets the sound, fades to black and
 * snaps the camera animation, and about 7 s after it began it calls resetHouse. resetHouse puts
 * the player, the controls, Morva and the prison back, starts the new day's sequence and removes
 * sprung traps. It is also registered as an operation, so it can run without the timed lead-in.
 * The helpers outside the class take their references as arguments and can serve other code.
 */
#include "flow/endDay.h"

#include "audio/backgroundSound.h"
#include "audio/fadeUpDownMorvaHunt.h"
#include "audio/fadeUpDownTeddyMusic.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "flow/playerCaught.h"
#include "flow/resetDay.h"
#include "flow/startNewDay.h"
#include "interaction/PickUp.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenTexture.h"
#include "player/CameraFollowExample.h"
#include "player/FPSControllerNEW.h"
#include "player/HidingPlaceButton.h"

namespace morva {

namespace {

// Only raises a request flag; the fading itself is left to backgroundSound.
void fadeSound(const ObjectRef& holder, bool up) {
    if (!holder) return;
    auto& s = holder->requireComponent<backgroundSound>();
    (up ? s.fadeUp : s.fadeDown) = true;
}

// Plays a clip so fast backwards that it shows its first frame at once.
void snapToStart(const ObjectRef& holder, const char* clip) {
    if (!holder) return;
    auto& anim = holder->requireComponent<Animation>();
    // A holder without this clip is passed over, so the state used below is known to exist.
    if (!anim.state(clip)) return;
    anim.play(clip);
    anim.state(clip)->setSpeed(-50);
}

} // namespace

void putBackAtStart(const ObjectRef& player, const ObjectRef& playerStart, const ObjectRef& morva,
                    const ObjectRef& morvaStart) {
    // The player is moved while inactive and stays inactive here; only Morva is switched on again.
    player->setActive(false);
    player->transform().setPosition(playerStart->transform().position());
    player->transform().setRotation(playerStart->transform().rotation());
    // Hidden while she moves, so her walker is placed again where she now
    // stands; she keeps her heading.
    morva->setActive(false);
    morva->transform().setPosition(morvaStart->transform().position());
    morva->setActive(true);
}

// Removes the objects tagged BearTrapActivated, so a trap with another tag stays. They are
// gathered as references first and destroyed in a second pass, each checked in case it has gone
// meanwhile. found keeps its entries until the next call clears it.
void destroySprungTraps(Engine& engine, std::vector<ObjectRef>& found) {
    found.clear();
    for (GameObject* o : engine.findWithTag("BearTrapActivated")) found.emplace_back(o);
    for (ObjectRef& o : found)
        if (GameObject* g = o.get()) engine.destroy(*g);
}

// Tells both music faders of the capture; either holder may be empty.
void setMusicCaught(const ObjectRef& teddyMusic, const ObjectRef& huntMusic) {
    if (teddyMusic) teddyMusic->requireComponent<fadeUpDownTeddyMusic>().playerCaught = true;
    if (huntMusic) huntMusic->requireComponent<fadeUpDownMorvaHunt>().playerCaught = true;
}

void endDay::beartrapDestroy() { destroySprungTraps(engine(), beartraps); }

// ---- the reset ---------------------------------------------------------------------------

void endDay::resetPlayer() {
    showIf(playerInBedCam, true);
    if (playerStopscript) playerStopscript->setEnabled(true);
    // Puts back the plain field of view, since a capture zooms the camera.
    if (playerStop) playerStop->requireComponent<Camera>().fieldOfView = playerCaught::kPlainFov;
    showIf(swipe, true);
    playerCam->transform().setLocalRotation(Quat(1, 0, 0, 0));
    auto& walk = Player->requireComponent<FPSControllerNEW>();
    walk.forwardSpeed = 5;
    walk.backwardSpeed = 4;
    walk.sidestepSpeed = 5;
    if (playerHead) playerHead->transform().setLocalRotation(Quat(1, 0, 0, 0));
    if (PickUpHolder) {
        auto& pick = PickUpHolder->requireComponent<PickUp>();
        // Both flags are cleared so that the new day does not begin with the player still held as
        // taken or told to drop something.
        pick.playerTaken = false;
        pick.dropObject = false;
    }
    auto& caught = Player->requireComponent<playerCaught>();
    caught.soundPlaying = false;
    caught.stopFOV = false; // so that the next day's capture zooms again
    // Comes last, because it switches the player's object off.
    putBackAtStart(Player, PlayerStartPos, Morva, MorvaStartPos);
}

void endDay::resetControls() {
    // These two are made transparent rather than switched off. setAlpha uses the reference without
    // checking it, unlike showIf, so empty ones are skipped here.
    for (const ObjectRef* o : {&joystickTexture, &joystickRingTexture})
        if (*o) setAlpha(*o, 0);
    for (const ObjectRef* o :
         {&joystick, &crouchButton, &optionButton, &brunnsvevButton, &bedButton1, &bedButton2, &bedButton3})
        showIf(*o, false);
    // The holders are switched on, not off like the single buttons around them.
    showIf(dropButtonHolder, true);
    showIf(shootButtonHolder, true);
    for (const ObjectRef* o : {&bastuSteamHolder, &spraySoundHolder, &sprayButton}) showIf(*o, false);
    // The parent is on while sprayButton and remoteButton are off, so each button's own state
    // decides whether it shows.
    showIf(remoteAndSprayButtonParent, true);
    showIf(remoteButton, false);
    for (const ObjectRef* o : {&coffinButton1, &coffinButton2, &carButton}) {
        // A player caught in a coffin or the car must not still count as hiding there the next
        // day.
        if (GameObject* g = o->get())
            if (auto* place = g->getComponent<HidingPlaceButton>()) place->PlayerHiding = false;
        showIf(*o, false);
    }
    showIf(trapButton, true);
    showIf(trapBar, true);
    // trapButton's object was shown just above; here only the picture on trapButtonUI is turned
    // off.
    if (trapButtonUI)
        if (auto* image = trapButtonUI->getComponent<Image>()) image->setEnabled(false);
}

// Clears the state of the hunt, the attack, the pepper and the car from Morva's AI. playerInPrison
// is left alone, because resetPrison reads it to see whether it has work to do.
void endDay::resetMorva() {
    auto& ai = Morva->requireComponent<EnemyAIMorva>();
    ai.playerGetCaught = ai.attackingPlayer = ai.huntPlayer = false;
    // Nothing else in this class switches the AI on again.
    ai.setEnabled(false);
    ai.playerFallDeath = ai.dontHitPlayer = ai.playerInHole = ai.spiderIsDead = false;
    ai.hitByPepper = ai.hitByPepperStart = ai.morvaPepperReact = ai.MorvaGonnaSmack = ai.morvaStandBesideCar = false;
    showIf(MorvaEyeLock, false);
    showIf(MorvaBlindSensor, false);
}

void endDay::resetPrison() {
    auto& ai = Morva->requireComponent<EnemyAIMorva>();
    // When the player was not in the prison, its door, camera and bars are left as they are.
    if (!ai.playerInPrison) return;
    ai.playerInPrison = ai.prisondoorClosed = false;
    showIf(cameraSee, false);
    showIf(prisonDoorTrigger, false);
    // The collider of prisonGaller goes back on, while the separate prisonGallerColliders object
    // goes off.
    if (prisonGaller)
        if (auto* c = prisonGaller->getComponent<Collider>()) c->setEnabled(true);
    showIf(prisonGallerColliders, false);
    if (GameObject* door = engine().find("prisonDoor")) door->setTag("Untagged");
}

void endDay::resetHouse() {
    resetPlayer();
    resetControls();
    resetMorva();
    resetPrison();
    showIf(mittPrick, false);
    snapToStart(playerBedAnim, "PlayerInBed");
    auto& days = daysCountHolder->requireComponent<startNewDay>();
    // Started on startNewDay itself, so the new day's sequence belongs to that component and not
    // to this one.
    days.startSequence(days.newDay());
    daysCountHolder->requireComponent<resetDay>().resetDays();
    // Sound1 and Sound3 are asked to fade out while Sound2 fades in.
    fadeSound(Sound1, false);
    fadeSound(Sound3, false);
    fadeSound(Sound2, true);
    beartrapDestroy();
}

Sequence endDay::EndDay() {
    // A second call during the 7 s of waits ends here, so the house is not reset twice for one
    // capture.
    if (enDayStart) co_return;
    fadeSound(soundHolder2, false);
    enDayStart = true;
    co_await wait(2);

    // Looked up by name each time and kept for resetPlayer, which re-enables the follow script and
    // resets the view. If no such object is found, the earlier references stay in use.
    if (GameObject* cam = engine().find("Main Camera")) {
        playerStop = ObjectRef(cam);
        playerStopscript = CompRef<CameraFollowExample>(cam->getComponent<CameraFollowExample>());
    }
    setMusicCaught(teddyMusicHolder, morvaHuntMusicHolder);
    if (playerStopscript) playerStopscript->rotationx = 0;
    // The fade takes 0.8 s of the 2 s wait below, so the screen is already black when the camera
    // animation snaps back.
    blackScreenTexture->requireComponent<Image>().crossFadeAlpha(1, 0.8f, false);
    co_await wait(2);

    snapToStart(playerCam, "PlayerDie");
    co_await wait(3);

    resetHouse();
    // Cleared only after the reset, which lets the next capture run the sequence again.
    enDayStart = false;
}

// clang-format off
// clang-format off
MORVA_REGISTER(endDay,
    MORVA_FIELD(blackScreenTexture) MORVA_FIELD(daysCountHolder) MORVA_FIELD(playerBedAnim)
    MORVA_FIELD(playerInBedCam) MORVA_FIELD(Morva) MORVA_FIELD(Player) MORVA_FIELD(PlayerStartPos)
    MORVA_FIELD(MorvaStartPos) MORVA_FIELD(playerCam) MORVA_FIELD(playerHead) MORVA_FIELD(playerStop)
    MORVA_FIELD(playerStopscript) MORVA_FIELD(swipe) MORVA_FIELD(joystick) MORVA_FIELD(joystickTexture)
    MORVA_FIELD(joystickRingTexture) MORVA_FIELD(crouchButton) MORVA_FIELD(optionButton)
    MORVA_FIELD(brunnsvevButton) MORVA_FIELD(bedButton1) MORVA_FIELD(bedButton2) MORVA_FIELD(bedButton3)
    MORVA_FIELD(dropButtonHolder) MORVA_FIELD(shootButtonHolder) MORVA_FIELD(bastuSteamHolder)
    MORVA_FIELD(spraySoundHolder) MORVA_FIELD(sprayButton) MORVA_FIELD(remoteAndSprayButtonParent)
    MORVA_FIELD(remoteButton) MORVA_FIELD(coffinButton1) MORVA_FIELD(coffinButton2) MORVA_FIELD(carButton)
    MORVA_FIELD(trapButton) MORVA_FIELD(trapBar) MORVA_FIELD(trapButtonUI) MORVA_FIELD(mittPrick)
    MORVA_FIELD(DoorHolder) MORVA_FIELD(PickUpHolder) MORVA_FIELD(furnitureHolder) MORVA_FIELD(PlayerFreezeHolder)
    MORVA_FIELD(MorvaEyeLock) MORVA_FIELD(MorvaBlindSensor) MORVA_FIELD(Spider) MORVA_FIELD(cameraSee)
    MORVA_FIELD(prisonDoorTrigger) MORVA_FIELD(prisonGaller) MORVA_FIELD(prisonGallerColliders)
    MORVA_FIELD(Sound1) MORVA_FIELD(Sound2) MORVA_FIELD(Sound3) MORVA_FIELD(soundHolder2)
    MORVA_FIELD(teddyMusicHolder) MORVA_FIELD(morvaHuntMusicHolder) MORVA_FIELD(beartraps) MORVA_FIELD(enDayStart)
    MORVA_OP(EndDay) MORVA_OP(beartrapDestroy) MORVA_OP(resetHouse))
// clang-format on
// clang-format on

} // namespace morva
