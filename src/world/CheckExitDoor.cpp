/*
 * Places the exit door's extra locks to suit the difficulty and decides whether the door may open.
 * update() reads the stored settings each frame and places each difficulty's locks once, guarded
 * by a flag. openExitdoor() checks the lock flags against the same settings: it either shows a
 * message or stops the player and the enemy, darkens the screen and loads the end scene. The rules
 * in placeExtraLocks and locksUndone must agree, or the door could wait for a lock that was not
 * placed.
 */
#include "world/CheckExitDoor.h"

#include "app/StoredSettings.h"
#include "audio/soundEffects.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "interaction/InventoryController.h"
#include "interaction/PickUp.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "player/CameraFollowExample.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"
#include "world/openDoors.h"

namespace morva {

namespace {

// The place of the code note and of the battery follows the game's item
// layout, one place further on, so the two never share the layout's spot.
ObjectRef placeForLayout(int layout, const ObjectRef& p1, const ObjectRef& p2, const ObjectRef& p3, const ObjectRef& p4,
                   const ObjectRef& p5) {
    // Layout 1 gives the second place and layout 5 wraps round to the first. Any other number
    // gives an empty reference.
    switch (layout) {
        case 1: return p2;
        case 2: return p3;
        case 3: return p4;
        case 4: return p5;
        case 5: return p1;
        default: return {};
    }
}

} // namespace

// ---- the extra locks --------------------------------------------------------------------

void CheckExitDoor::ExtralockTimer() {
    // locksUndone reads this: on the easier settings the padlock counts only once it has been
    // placed.
    extraLockPlaced = true;
    showIf(extraLock, true);
    const int layout = StoredSettings(engine().settings()).layout();
    showIf(placeForLayout(layout, padlockCodePL1, padlockCodePL2, padlockCodePL3, padlockCodePL4, padlockCodePL5), true);
}

// Unlike ExtralockTimer this sets no placed flag, so whether the battery lock counts is decided by
// difficulty and option alone.
void CheckExitDoor::ExtralockTimerHard() {
    showIf(extraLockHard, true);
    const int layout = StoredSettings(engine().settings()).layout();
    showIf(placeForLayout(layout, battery1, battery2, battery3, battery4, battery5), true);
}

// Switches off the collider and the mesh renderer but leaves the Morva object itself active.
void CheckExitDoor::makeMorvaHarmless() {
    if (auto* c = Morva->getComponent<Collider>()) c->setEnabled(false);
    if (MorvaSkin)
        if (auto* r = MorvaSkin->getComponent<MeshRenderer>()) r->setEnabled(false);
    showIf(MorvaBone, false);
}

void CheckExitDoor::placeExtraLocks(int diff, bool twoLocks) {
    auto extras = [&] {
        ExtralockTimerHard();
        showIf(extraLockExtreme, true);
    };
    switch (diff) {
        case kDiffEasy:
            // The flag stays down while the option is off, so switching it on later still places
            // the locks. The other difficulties set theirs at once and ignore a later change.
            if (easyDiff || !twoLocks) return; // nothing extra without the option
            easyDiff = true;
            extras();
            ExtralockTimer();
            break;
        case kDiffNormal:
            if (normalDiff) return;
            normalDiff = true;
            ExtralockTimer();
            if (twoLocks) extras();
            break;
        case kDiffHard:
            if (hardDiff) return;
            hardDiff = true;
            ExtralockTimer();
            // Hard has the battery lock with or without the option, which adds only the extreme
            // lock.
            ExtralockTimerHard();
            if (twoLocks) showIf(extraLockExtreme, true);
            break;
        case kDiffExtreme:
            if (extremeDiff) return;
            extremeDiff = true;
            ExtralockTimer();
            extras();
            break;
        case kDiffPractice:
            if (practiseDiff) return;
            practiseDiff = true;
            ExtralockTimer();
            makeMorvaHarmless();
            if (twoLocks) extras();
            break;
        default: break; // an unknown code places nothing
    }
}

// Runs every frame, so a changed difficulty takes effect at once. Locks placed for an earlier one
// are not removed.
void CheckExitDoor::update() {
    const StoredSettings prefs(engine().settings());
    placeExtraLocks(prefs.difficulty(), prefs.flag(settingKey::kExtraLock));
}

// ---- the lock check ---------------------------------------------------------------------------

bool CheckExitDoor::locksUndone(int diff, bool twoLocks) const {
    const bool base = lampa1ok && lampa2ok && planka1Bort && planka2Bort && hangLockBort;
    const bool all = base && extraLockPlaced && DpadlockBort && batteryLockOk && extremeLockOk;
    switch (diff) {
        case kDiffExtreme: return all;
        // Without the option this leaves out only extremeLockOk, the one lock that placeExtraLocks
        // does not show on hard.
        case kDiffHard: return twoLocks ? all : base && extraLockPlaced && DpadlockBort && batteryLockOk;
        case kDiffEasy:
        case kDiffNormal:
        // With no padlock placed, the five base flags are enough; once it is placed, DpadlockBort
        // is needed too.
        case kDiffPractice: return twoLocks ? all : base && (!extraLockPlaced || DpadlockBort);
        default: return false;
    }
}

Sequence CheckExitDoor::openExitdoor() {
    // The scene loads five seconds after the door opens, and another call during that wait must
    // not start a second escape.
    if (escaping_) co_return;
    const StoredSettings prefs(engine().settings());
    const int diff = prefs.difficulty();
    // A difficulty code outside this range ends the call silently, without the message.
    if (diff < kDiffNormal || diff > kDiffPractice) co_return;
    if (!locksUndone(diff, prefs.flag(settingKey::kExtraLock))) {
        // The message replaces any hint showing; the aim probe's timer hides it.
        if (auto* inv = gameObject().getComponent<InventoryController>()) inv->NoText();
        CantopenDoorYetText->setActive(true);
        auto& pick = seeHolder->requireComponent<PickUp>();
        // Starting the timer from zero gives the message its full time, even if an earlier hint
        // had used up part of it.
        pick.textTimerOnOff = true;
        pick.textTimer = 0;
        co_return;
    }
    escaping_ = true;
    escape();
    co_await wait(5);
    engine().loadScene("EndScene");
}

// Runs to its end without waiting, so everything is stopped before the five second pause begins.
void CheckExitDoor::escape() {
    if (GameObject* cam = engine().find("Main Camera")) {
        // A camera found by name replaces whatever these fields held; if none is found they keep
        // their values.
        playerStop = ObjectRef(cam);
        playerStopscript = CompRef<CameraFollowExample>(cam->getComponent<CameraFollowExample>());
    }
    if (Morva)
        if (auto* ai = Morva->getComponent<EnemyAIMorva>()) ai->setEnabled(false);
    if (footstepScriptHolder)
        if (auto* steps = footstepScriptHolder->getComponent<Footsteps>()) steps->stopwalk();
    auto& walk = player->requireComponent<FPSControllerNEW>();
    // Only the speeds go to zero; the walking component itself stays enabled.
    walk.forwardSpeed = walk.backwardSpeed = walk.sidestepSpeed = 0;
    if (playerStopscript) playerStopscript->setEnabled(false);
    for (const ObjectRef* o : {&swipe, &joystick, &crouchButton, &trapButton, &trapBar}) showIf(*o, false);
    if (removeBar)
        if (auto* bar = removeBar->getComponent<Image>()) bar->fillAmount = 0;
    if (dooropener) dooropener->requireComponent<openDoors>().playerTaken = true;
    seeHolder->requireComponent<PickUp>().playerTaken = true;
    if (soundHolder) soundHolder->requireComponent<soundEffects>().openExitDoor();
    // The screen is dark after a tenth of a second, long before the next scene loads.
    blackScreenTexture->requireComponent<Image>().crossFadeAlpha(1, 0.1f, false);
}

// clang-format off
MORVA_REGISTER(CheckExitDoor,
    MORVA_FIELD(lampa1ok) MORVA_FIELD(lampa2ok) MORVA_FIELD(planka1Bort) MORVA_FIELD(planka2Bort)
    MORVA_FIELD(hangLockBort) MORVA_FIELD(extraLockPlaced) MORVA_FIELD(DpadlockBort) MORVA_FIELD(batteryLockOk)
    MORVA_FIELD(extremeLockOk)
    MORVA_FIELD(extraLock) MORVA_FIELD(extraLockHard) MORVA_FIELD(extraLockExtreme)
    MORVA_FIELD(padlockCodePL1) MORVA_FIELD(padlockCodePL2) MORVA_FIELD(padlockCodePL3) MORVA_FIELD(padlockCodePL4)
    MORVA_FIELD(padlockCodePL5)
    MORVA_FIELD(battery1) MORVA_FIELD(battery2) MORVA_FIELD(battery3) MORVA_FIELD(battery4) MORVA_FIELD(battery5)
    MORVA_FIELD(easyDiff) MORVA_FIELD(normalDiff) MORVA_FIELD(hardDiff) MORVA_FIELD(extremeDiff)
    MORVA_FIELD(practiseDiff)
    MORVA_FIELD(blackScreenTexture) MORVA_FIELD(Morva) MORVA_FIELD(MorvaSkin) MORVA_FIELD(MorvaBone)
    MORVA_FIELD(player) MORVA_FIELD(playerStop) MORVA_FIELD(playerStopscript) MORVA_FIELD(footstepScriptHolder)
    MORVA_FIELD(swipe) MORVA_FIELD(joystick) MORVA_FIELD(crouchButton) MORVA_FIELD(trapButton) MORVA_FIELD(trapBar)
    MORVA_FIELD(removeBar) MORVA_FIELD(dooropener) MORVA_FIELD(seeHolder) MORVA_FIELD(soundHolder)
    MORVA_FIELD(CantopenDoorYetText)
    MORVA_OP(openExitdoor) MORVA_OP(ExtralockTimer) MORVA_OP(ExtralockTimerHard))
// clang-format on

} // namespace morva
