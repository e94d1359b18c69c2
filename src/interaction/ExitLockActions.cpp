/*
 * Carries out what the player does to the locks of the exit door. Each action takes the PickUp
 * that triggered it and the object that was hit, changes the scene, and, for all but trying the
 * door, records the result as a flag on the CheckExitDoor of the game controller. That component
 * thus holds the state the actions share, and tryExitDoor starts its opening sequence. Most
 * actions end by retagging the object that was hit.
 */
#include "interaction/UseActions.h"
#include "interaction/UseHelpers.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "world/CheckExitDoor.h"

namespace morva::use {

namespace {

// Looked up anew for each action, so no reference to the door is kept between them.
CheckExitDoor& exitDoor(PickUp& p) { return p.gameController->requireComponent<CheckExitDoor>(); }

// A cut cable turns its lamp by the door green, its glow too.
void cableCut(PickUp& p, GameObject& cable, ObjectRef& lamp, ObjectRef& cutCable) {
    // The lamp and the cut cable must be set, while the light under the lamp is optional. The
    // whole cable is destroyed and its cut version shown in its stead, so there is nothing left to
    // retag.
    playClip(p, p.klippKabel);
    const Color green{0, 1, 0, 1};
    lamp->requireComponent<MeshRenderer>().color = green;
    if (Light* glow = lamp->getComponentInChildren<Light>(true)) glow->color = green;
    p.engine().destroy(cable);
    cutCable->setActive(true);
}

} // namespace

// Differs from the cellar cable in the flag, the lamp and the cut piece; these three must stay
// matched.
void cutExitCable(PickUp& p, GameObject& hit) {
    exitDoor(p).lampa1ok = true;
    cableCut(p, hit, p.LampaDoor1, p.avklipptKabel);
}

void cutCellarCable(PickUp& p, GameObject& hit) {
    exitDoor(p).lampa2ok = true;
    cableCut(p, hit, p.LampaDoor2, p.avklipptKabelCellar);
}

// The order of the hits decides, not which object was hit: the first sets planka1Bort, and a hit
// after that takes the other branch and sets planka2Bort.
void knockOffExitPlank(PickUp& p, GameObject& hit) {
    CheckExitDoor& door = exitDoor(p);
    if (!door.planka1Bort) {
        // Loose at one end, it swings down on its other nail.
        falls(hit);
        door.planka1Bort = true;
    } else {
        // The second comes off altogether, whichever nail held it.
        if (auto* hinge = hit.getComponent<HingeJoint>()) hinge->breakJoint();
        falls(hit);
        door.planka2Bort = true;
    }
    playClip(p, p.taBortPlanka);
    retag(hit);
}

// The sequence is started on the door component, so it belongs to the door and not to the PickUp.
void tryExitDoor(PickUp& p, GameObject&) {
    // The door keeps its tag: the key can be tried again while locks remain.
    CheckExitDoor& door = exitDoor(p);
    door.startSequence(door.openExitdoor());
}

// Two objects come down, the padlock that was hit and the separate Bom.
void openExitPadlock(PickUp& p, GameObject& hit) {
    falls(hit);
    falls(*p.Bom);
    exitDoor(p).hangLockBort = true;
    playClip(p, p.klippKabel);
    retag(hit);
}

void openCodePadlock(PickUp& p, GameObject& hit) {
    falls(hit);
    p.DdoorLock->requireComponent<Animation>().play("DlockAnim");
    exitDoor(p).DpadlockBort = true;
    playClip(p, p.klippKabel);
    retag(hit);
}

// The battery is named twice for usedUp, once as a PickUp member and once as an
// InventoryController member, and the two must mean the same item.
void fitLockBattery(PickUp& p, GameObject& hit) {
    hit.requireComponent<Animation>().play("BatteryLockOpen");
    exitDoor(p).batteryLockOk = true;
    p.batterySpak->requireComponent<Animation>().play("BattSpakOK");
    usedUp(p, &PickUp::battery, &InventoryController::havebattery);
    p.batteryOnPlace->setActive(true);
    playClip(p, p.placeBattery);
    retag(hit);
}

// The on and off objects are swapped by hand here, so the lock's look follows extremeLockOk.
void pullLockLever(PickUp& p, GameObject& hit) {
    hit.requireComponent<Animation>().play("Spak");
    exitDoor(p).extremeLockOk = true;
    p.extremeLockOn->setActive(false);
    p.extremeLockOff->setActive(true);
    playClip(p, p.drarIspak);
    retag(hit);
}

} // namespace morva::use
