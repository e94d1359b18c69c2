/*
 * Applies the effect of an item to the object hit, reaching the rest of the scene through the
 * references held in PickUp. The actions do not refuse a press themselves: the have-flags they
 * need are listed beside them in the table of UseTargets.cpp. A finished target is taken out of
 * play by a new tag, by destroying or hiding it, or by turning its collider off. Items that stay
 * in place go through usedUp, while tools such as the wrench keep their flag for the next target.
 */
#include "interaction/UseActions.h"

#include "car/checkTheCar.h"
#include "creatures/CrowControl.h"
#include "creatures/spiderControll.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/startNewDay.h"
#include "interaction/InventoryController.h"
#include "interaction/PickUp.h"
#include "interaction/UseHelpers.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "world/giljotinTrigger.h"
#include "world/openDoors.h"
#include "world/playerVevar.h"
#include "world/skruvplatta.h"

namespace morva::use {

void cutAtticCable(PickUp& p, GameObject&) {
    playClip(p, p.klippKabel);
    p.fan->requireComponent<Animation>().stop("FanSpinn");
    p.fanCollider->setActive(false);
    p.engine().destroy(*p.KabelVind);
    p.avklipptKabelVind->setActive(true);
}

// The new tag has no row in the target table, so the fallen plank cannot be knocked off a second
// time.
void knockOffAtticPlank(PickUp& p, GameObject& hit) {
    falls(hit);
    playClip(p, p.taBortPlanka);
    hit.setTag("plankawalk"); // now a plank to carry
}

void openGaragePadlock(PickUp& p, GameObject& hit) {
    falls(hit);
    // Becomes true as the padlock comes off, not while it holds.
    p.doorRayHolder->requireComponent<openDoors>().garageportLock = true;
    playClip(p, p.klippKabel);
    retag(hit);
}

void openPlayhousePadlock(PickUp& p, GameObject& hit) {
    falls(hit);
    p.playhouseDoor->setTag("innerdoorClosed"); // an ordinary door from now on
    playClip(p, p.klippKabel);
    retag(hit);
}

void openSafe(PickUp& p, GameObject& hit) {
    hit.requireComponent<Animation>().play("safeDoorOpen");
    retag(hit);
    playClip(p, p.safeDoorOpen);
}

void openWeaponCupboard(PickUp& p, GameObject& hit) {
    hit.requireComponent<Animation>().play("VapenDoorOpen");
    retag(hit);
    playClip(p, p.vapenDoorOpen);
}

// N picks the clip, the flag and the sequence together: N = 1 plays Screw1Open, sets skruv1 and
// starts Screw1Bort. The flag is set before the sequence is created, so it is already true
// whenever that sequence runs.
template <int N> void unscrewInnerPlate(PickUp& p, GameObject& hit) {
    static_assert(N == 1 || N == 2);
    hit.requireComponent<Animation>().play(N == 1 ? "Screw1Open" : "Screw2Open");
    retag(hit);
    auto& plate = p.skruvPlatta->requireComponent<skruvplatta>();
    (N == 1 ? plate.skruv1 : plate.skruv2) = true;
    plate.startSequence(N == 1 ? plate.Screw1Bort() : plate.Screw2Bort());
}
// The header only declares the template, so the versions named in the target table must be
// instantiated here or they would not link.
template void unscrewInnerPlate<1>(PickUp&, GameObject&);
template void unscrewInnerPlate<2>(PickUp&, GameObject&);

template <int N> void unscrewOuterPlate(PickUp& p, GameObject& hit) {
    static_assert(N >= 1 && N <= 4);
    hit.requireComponent<Animation>().play("ELscrew");
    retag(hit);
    auto& plate = p.skruvPlattaOutside->requireComponent<skruvplattaOutside>();
    // Index N - 1 serves both arrays: N = 3 reads index 2, which is skruv3 here and Screw3Bort
    // below. The static_assert keeps the index within 0 to 3.
    bool* const flags[] = {&plate.skruv1, &plate.skruv2, &plate.skruv3, &plate.skruv4};
    *flags[N - 1] = true;
    Sequence (skruvplattaOutside::*const screws[])() = {
        &skruvplattaOutside::Screw1Bort, &skruvplattaOutside::Screw2Bort, &skruvplattaOutside::Screw3Bort,
        &skruvplattaOutside::Screw4Bort};
    plate.startSequence((plate.*screws[N - 1])());
}
template void unscrewOuterPlate<1>(PickUp&, GameObject&);
template void unscrewOuterPlate<2>(PickUp&, GameObject&);
template void unscrewOuterPlate<3>(PickUp&, GameObject&);
template void unscrewOuterPlate<4>(PickUp&, GameObject&);

// The target is retagged whether or not the player is in the cell, so where the player is at the
// blow decides for good what this action does to the grating.
void breakCamera(PickUp& p, GameObject& hit) {
    p.kamera->setActive(false);
    p.kameraBroken->setActive(true);
    // Locked in the cell, the grating stays as the camera left it.
    if (!p.playerInPrison) {
        p.kameraSeeTrigger->setActive(false);
        p.galler->requireComponent<Collider>().setEnabled(true);
        p.gallerColliders->setActive(false);
    }
    retag(hit);
    playClip(p, p.hitCam);
}

void putMelonOnBlock(PickUp& p, GameObject&) {
    p.giljoCutArea->setActive(false);
    p.melonInPlace->setActive(true);
    p.giljotin->requireComponent<giljotinTrigger>().meloninPlace = true;
    playClip(p, p.placeMelon);
    usedUp(p, &PickUp::melon, &InventoryController::havemelon);
    placedFromHand(p);
}

void fitCog(PickUp& p, GameObject& hit) {
    InventoryController& inv = inventory(p);
    // Copied before usedUp clears the have-flag, because the choice is needed again further down.
    // With both cogs held the first one goes in and the second stays for another press.
    const bool first = inv.havekugg1;
    (first ? p.kugg1inPlace : p.kugg2inPlace)->setActive(true);
    (first ? p.kugg1OK : p.kugg2OK) = true;
    playClip(p, p.placebrunnsvev);
    if (first) usedUp(p, &PickUp::kugg1, &InventoryController::havekugg1);
    else usedUp(p, &PickUp::kugg2, &InventoryController::havekugg2);
    placedFromHand(p);
    // The cog just fitted is known to be in place, so only the other one is tested. Fitting kugg1
    // while kugg2OK is false leaves the tag alone and the target waits; fitting kugg2 later finds
    // kugg1OK true and plays openToyLock.
    if (first ? p.kugg2OK : p.kugg1OK) {
        p.playHouseLucka->requireComponent<Animation>().play("openToyLock");
        retag(hit);
    }
}

void fitWinchHandle(PickUp& p, GameObject& hit) {
    p.brunnsvevInPlace->setActive(true);
    p.pickUpButton->setActive(false);
    p.brunnsvevsHolder->requireComponent<playerVevar>().vevInPlace = true;
    // This target keeps its tag; its collider is turned off instead.
    hit.requireComponent<Collider>().setEnabled(false);
    playClip(p, p.placebrunnsvev);
    usedUp(p, &PickUp::brunnsvev, &InventoryController::havebrunnsvev);
    placedFromHand(p);
}

// Adds one per bolt, and destroying the bolt keeps it from being counted again. The wrench is not
// used up, so it serves for the remaining bolts.
void tightenEngineBolt(PickUp& p, GameObject& hit) {
    p.gameController->requireComponent<checkTheCar>().topplocksskruvar += 1;
    p.engine().destroy(hit);
    playClip(p, p.skruva);
}

void fitEngineCover(PickUp& p, GameObject& hit) {
    p.gameController->requireComponent<checkTheCar>().topplockOK = true;
    p.topplockInPlace->setActive(true);
    usedUp(p, &PickUp::topplock, &InventoryController::havetopplock);
    p.engine().destroy(hit);
    playClip(p, p.drarIspak);
}

void fitCarBattery(PickUp& p, GameObject& hit) {
    p.gameController->requireComponent<checkTheCar>().batteryOK = true;
    p.carbatteryInPlace->setActive(true);
    usedUp(p, &PickUp::carbattery, &InventoryController::havecarbattery);
    p.engine().destroy(hit);
    playClip(p, p.drarIspak);
}

void fitSparkPlug(PickUp& p, GameObject& hit) {
    p.gameController->requireComponent<checkTheCar>().sparkplugOK = true;
    p.sparkPlugInPlace->setActive(true);
    p.sparkPlugCable->setActive(false);
    usedUp(p, &PickUp::sparkplug, &InventoryController::havesparkplug);
    playClip(p, p.drarIspak);
    // The plug is in: its place no longer asks for one.
    retag(hit);
}

void layMeatOnPlate(PickUp& p, GameObject& hit) {
    // Only a spider active at this moment is told of the food. The meat is shown and spiderTrigger
    // hidden in either case.
    if (p.spider->activeInHierarchy()) p.spider->requireComponent<spiderControll>().foodTime = true;
    playClip(p, p.meatPlate);
    p.meatOnPlate->setActive(true);
    p.spiderTrigger->setActive(false);
    usedUp(p, &PickUp::meat, &InventoryController::havemeat);
    p.engine().destroy(hit);
}

// Lock and door each sound from their own AudioSource rather than through playClip, which uses the
// one on the probe.
void openAtticLock(PickUp& p, GameObject& hit) {
    p.specialkeyLock->requireComponent<Animation>().play("vind2LockOpen");
    p.specialkeyLock->requireComponent<AudioSource>().playOneShot(p.vind2Lockopen);
    p.specialkeyDoor->requireComponent<Animation>().play("vind2DoorOpen");
    p.specialkeyDoor->requireComponent<AudioSource>().playOneShot(p.vind2Dooropen);
    p.specialkeyInPlace->setActive(true);
    usedUp(p, &PickUp::specialkey, &InventoryController::havespecialkey);
    retag(hit);
}

void fillShelfGap(PickUp& p, GameObject& hit) {
    p.secretWall->requireComponent<Animation>().play("fakeWallMove");
    p.bookInPlace->setActive(true);
    usedUp(p, &PickUp::book, &InventoryController::havebook);
    retag(hit);
    // The shelf moving is heard: Morva starts over from her start, unless a
    // weapon holds her where she is.
    const auto& ai = p.Morva->requireComponent<EnemyAIMorva>();
    // One of the three flags is enough to skip the move. The wall, the book and velaskaMomAppeard
    // are handled either way.
    if (!ai.hitByArrow && !ai.hitByPepper && !ai.freeze) {
        p.Morva->setActive(false);
        p.Morva->transform().setPosition(p.MorvaStartPos->transform().position());
        p.Morva->setActive(true);
    }
    p.gameController->requireComponent<startNewDay>().velaskaMomAppeard = true;
}

// The seed is not passed to usedUp, so havebirdSeed stays set; the retag is what stops a second
// pouring.
void pourBirdSeed(PickUp& p, GameObject& hit) {
    retag(hit);
    p.crow->requireComponent<CrowControl>().CrowStartEat = true;
    playClip(p, p.fillSeed);
}

} // namespace morva::use
