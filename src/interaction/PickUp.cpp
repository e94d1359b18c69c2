/*
 * Turns what the player's view meets into button, ring and label changes, and a waiting press into
 * a pickup, a reload or the use of a target. Each frame probe() casts one ray and passes the hit
 * to one aimAt method chosen by its tag; that method sets the controls and, where the thing
 * answers a press, acts on pickUp. The flag pickUp is the request, cleared by the method that
 * handles it, so one press gives one action. The have-flags live in the inventory, while hand
 * models, labels, clips and the shotgun's loaded state are read from this behaviour's own fields.
 */
#include "interaction/PickUp.h"

#include <array>
#include <unordered_map>

#include "audio/soundEffects.h"
#include "car/checkTheCar.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/startNewDay.h"
#include "interaction/InventoryController.h"
#include "interaction/UseTargets.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsWorld.h"
#include "weapons/sprayPepper.h"
#include "world/prisonDoorOpenClose.h"

namespace morva {

namespace {

constexpr float kReach = 5; // how far the view reaches things
// Counted by this behaviour's own textTimer. The inventory runs a second timer of the same length,
// and whichever runs out first hides the need texts.
constexpr float kHintSeconds = 3;

using Rows = std::array<PickUp::Row, kItemCount>;

// Each row joins fields of two classes: hand model, label and clip belong to the probe, the
// have-flag to the inventory. The initialisers have to follow the member order of PickUp::Row.
const Rows& itemRows() {
    using P = PickUp;
    using I = InventoryController;
    static const Rows table{{
#define MORVA_PICKUP_ROW(hand, tag, label, flag, tmpl, sound) \
    {Item::hand, tag, &P::hand, &P::label, &I::flag, &P::sound},
        MORVA_ITEMS(MORVA_PICKUP_ROW)
#undef MORVA_PICKUP_ROW
    }};
    return table;
}

// Gives nullptr for a tag that belongs to no item, which lets probe() go on to its other cases.
// The whole text has to match, including case, as in dpadlockCode.
const PickUp::Row* itemByTag(const std::string& tag) {
    static const std::unordered_map<std::string, const PickUp::Row*> byTag = [] {
        std::unordered_map<std::string, const PickUp::Row*> m;
        // The stored pointers stay valid because the table is static. emplace ignores a key it
        // already has, so of two rows with one tag the earlier would be used.
        for (const PickUp::Row& r : itemRows()) m.emplace(r.tag, &r);
        return m;
    }();
    const auto it = byTag.find(tag);
    return it == byTag.end() ? nullptr : it->second;
}

} // namespace

InventoryController& PickUp::inventory() const { return gameController->requireComponent<InventoryController>(); }

// A second inversion would turn the mask back into layer 8 alone, so this must run only once.
void PickUp::start() { layerMask = ~layerMask; }

void PickUp::update() {
    // While playerTaken is set nothing is probed, but the hint timer below still runs, so a hint
    // already on screen goes away in time.
    if (playerTaken) pickUpButton->setActive(false);
    else probe();
    hintTimer();
}

// Releases the playSound guard, which a press sets before its action runs so that no second one
// can start meanwhile.
void PickUp::audio() { playSound = false; }

// ---- the probe ----------------------------------------------------------------------

void PickUp::probe() {
    const Transform& ray = SeeRay->transform();
    const auto hit = engine().service<PhysicsWorld>().raycast(ray.position(), ray.forward(), kReach, layerMask);
    if (!hit) {
        pickUpButton->setActive(false);
        mittenRing->setActive(false);
        inventory().NoObjectText();
        return;
    }
    GameObject& target = *hit->gameObject;
    const std::string& tag = target.tag();
    // The order matters if tags ever overlap: an item row wins over a use target with the same
    // tag. aimAtFixture takes whatever is left, including Untagged.
    if (const Row* item = itemByTag(tag)) aimAtItem(*item, target);
    else if (tag == "arrow") aimAtDart(target);
    else if (tag == "ammo") aimAtShell(target);
    else if (const UseTarget* use = findUseTarget(tag)) aimAtTarget(*use, target);
    else aimAtFixture(tag, target);
}

void PickUp::controlsOn() {
    pickUpButton->setActive(true);
    mittenRing->setActive(true);
}

// Takes a member pointer, so a use target can name its text without knowing the instance. The
// count is zeroed, so a hint started 2.5 seconds into an older one still gets its full 3 seconds.
void PickUp::startHint(ObjectRef PickUp::*text) {
    inventory().NoText();
    (this->*text)->setActive(true);
    textTimer = 0;
    textTimerOnOff = true;
}

void PickUp::hintTimer() {
    if (!textTimerOnOff) return;
    textTimer += engine().time().deltaTime;
    if (textTimer > kHintSeconds) {
        textTimer = 0;
        textTimerOnOff = false;
        inventory().NoText();
        // The empty bowl's hint is kept with the labels, which stay while
        // the bowl is aimed at; it times out like every other need text.
        emptyBowlText->setActive(false);
    }
}

// ---- items ----------------------------------------------------------------------------

void PickUp::aimAtItem(const Row& row, GameObject& hit) {
    controlsOn();
    // noLabel is never set, so it must not be used as an object. Comparing member pointers picks
    // out the rows that carry it, such as vas and message.
    if (row.label != &PickUp::noLabel) (this->*row.label)->setActive(true);
    if (!pickUp) return;
    pickUp = false;
    InventoryController& inv = inventory();
    // Has to come before the new flag is raised. Suppose the wrench is held and the hammer is
    // taken: with haveHammare already set, held() would find the hammer first, drop a copy of it
    // and leave the wrench in the hand. The call also hides the drop button, which is shown again
    // below.
    inv.CheckInventory();
    inv.*row.have = true;
    engine().destroy(hit);
    (this->*row.hand)->setActive(true);
    dropObjectButton->setActive(true);
    mittenRing->setActive(false);
    // The object is gone, and aiming at another item next frame would show that item's label
    // without hiding this one.
    if (row.label != &PickUp::noLabel) (this->*row.label)->setActive(false);
    // Runs after CheckInventory has switched off the old item's buttons, so what is turned on here
    // stays on.
    pickUpExtras(row.item);
    component<AudioSource>().playOneShot(this->*row.sound);
}

// Counterpart of the switch in CheckInventory: what is turned on here for the teddy, car key,
// pepper spray and remote is turned off there on the drop. An item with a new lasting effect needs
// a case in both.
void PickUp::pickUpExtras(Item item) {
    switch (item) {
        case Item::armborst:
            // The crossbow comes to hand unloaded, because CheckInventory drops a loaded dart as a
            // separate object and clears both dart flags.
            arrowButton->setActive(false);
            arrowArmborst->setActive(false);
            Armborstladdad->setActive(false);
            ArmborstOladdad->setActive(true);
            break;
        case Item::melon:
            textTimer = 0;
            if (!haveSeenMelonText) {
                haveSeenMelonText = true;
                startHint(&PickUp::somethingInsideMelonText);
            }
            break;
        case Item::teddy: Morva->requireComponent<EnemyAIMorva>().playerHaveTeddy = true; break;
        case Item::oldShotgun: {
            auto& sounds = soundHolder->requireComponent<soundEffects>();
            // Both branches set the shell, the button and the ray, so nothing carries over from
            // the last time the gun was held.
            if (oldShotgunLoaded) {
                ammo->setActive(true);
                oldShotgunAnim->requireComponent<Animation>().play("Load");
                shootButton->setActive(true);
                shootRay->setActive(true);
                sounds.loadedPickup();
            } else {
                oldShotgunAnim->requireComponent<Animation>().play("OpenEmpty");
                shootButton->setActive(false);
                shootRay->setActive(false);
                ammo->setActive(false);
                sounds.emptyShotgun();
            }
            break;
        }
        case Item::carKey: gameController->requireComponent<checkTheCar>().playerHaveCarKey = true; break;
        case Item::pepperspray:
            // sprayTime and the particles are switched off before the button is shown, so nothing
            // is left over from an earlier use.
            sprayButton->requireComponent<sprayPepper>().sprayTime = false;
            sprayParticle->setActive(false);
            sprayButton->setActive(true);
            break;
        case Item::remote: useRemoteButton->setActive(true); break;
        default: break;
    }
}

// ---- the crossbow's darts and the shotgun's shells ----------------------------------------

void PickUp::aimAtDart(GameObject& hit) {
    controlsOn();
    TranquilizerDartText->setActive(true);
    if (!pickUp) return;
    pickUp = false;
    InventoryController& inv = inventory();
    // Without the crossbow in hand the dart stays in the world and the press only brings up the
    // hint.
    if (!inv.havearmborst) {
        startHint(&PickUp::NeedCrossbowText);
        return;
    }
    // Has to be read before haveArrow is set below, or each dart would look like a second one.
    const bool wasLoaded = inv.haveArrow;
    engine().destroy(hit);
    arrowButton->setActive(true);
    shootArrowRay->setActive(true);
    arrowArmborst->setActive(true);
    Armborstladdad->setActive(true);
    ArmborstOladdad->setActive(false);
    mittenRing->setActive(false);
    inv.haveArrow = true;
    // On a drop, CheckInventory goes by armborstArrowOK and not by haveArrow to decide whether a
    // dart falls too, so both are raised together.
    inv.armborstArrowOK = true;
    TranquilizerDartText->setActive(false);
    component<AudioSource>().playOneShot(plockaUppObject);
    // The new dart replaces the loaded one, which returns as a copy: one destroyed, one created,
    // one still on the bow. An empty bow plays the load sound instead.
    if (wasLoaded) inv.dropCopy(inv.newArrow, dropPoint); // the dart that was on the bow
    else soundHolder->requireComponent<soundEffects>().CrossbowLoad();
}

void PickUp::aimAtShell(GameObject& hit) {
    controlsOn();
    AmmoText->setActive(true);
    if (!pickUp) return;
    pickUp = false;
    // Both refusals come before destroy, so a shell that cannot be used is not lost.
    if (!inventory().haveoldShotgun) {
        startHint(&PickUp::NeedShotgunText);
        return;
    }
    if (oldShotgunLoaded) {
        startHint(&PickUp::ShotgunLoadedText); // the shell stays where it lies
        return;
    }
    oldShotgunLoaded = true;
    engine().destroy(hit);
    shootButton->setActive(true);
    shootRay->setActive(true);
    ammo->setActive(true);
    oldShotgunAnim->requireComponent<Animation>().play("Load");
    mittenRing->setActive(false);
    AmmoText->setActive(false);
    component<AudioSource>().playOneShot(plockaUppObject);
    soundHolder->requireComponent<soundEffects>().loadShotgun();
}

// ---- things that are not items -----------------------------------------------------------

void PickUp::aimAtFixture(const std::string& tag, GameObject& hit) {
    InventoryController& inv = inventory();
    if (tag == "tavelbitar") {
        if (gameController->requireComponent<startNewDay>().allaTavelbitarOnPlace) {
            pickUpButton->setActive(false);
            mittenRing->setActive(false);
            return;
        }
        controlsOn();
        if (pickUp) {
            pickUp = false;
            missinTavelbitarText->setActive(true);
            textTimer = 0;
            textTimerOnOff = true;
        }
    } else if (tag == "sprint1" || tag == "sprint2") {
        controlsOn();
        if (!pickUp) return;
        pickUp = false;
        if (!playSound) {
            playSound = true;
            hit.requireComponent<Animation>().play("sprintAnim");
            hit.setTag("Untagged");
            auto& door = prisonDoor->requireComponent<prisonDoorOpenClose>();
            (tag == "sprint1" ? door.sprint1Bort : door.sprint2Bort) = true;
        }
        audio();
    } else if (tag == "prisondoorlocked") {
        mittenRing->setActive(false);
        // The press is discarded; left pending, it would act on the next thing aimed at.
        pickUp = false;
    } else if (tag == "smalldoorLocked") {
        pickUpButton->setActive(false);
        RemoteControlText->setActive(false);
    } else if (tag == "Untagged") {
        pickUpButton->setActive(false);
        mittenRing->setActive(false);
        inv.NoObjectText();
    } else {
        // Floors, the car and anything else that answers nothing.
        inv.NoObjectText();
    }
}

// ---- targets that need an item --------------------------------------------------------------

void PickUp::aimAtTarget(const UseTarget& target, GameObject& hit) {
    // With showsButton false the button is left as it is, not hidden; the ring shows either way.
    if (target.showsButton) pickUpButton->setActive(true);
    mittenRing->setActive(true);
    if (!pickUp) return;
    pickUp = false;
    InventoryController& inv = inventory();
    // A target that lists no items is met at once, and its action runs. With noItemHelps set and
    // no items listed, no flag can raise held, so a press gives only the hint.
    bool held = target.items[0] == nullptr && !target.noItemHelps;
    // The listed items are alternatives, so one raised flag is enough, which suits a hand that
    // holds a single item. Null entries are skipped.
    for (bool InventoryController::*flag : target.items)
        if (flag && inv.*flag) held = true;
    if (!held) {
        // needText is used without a null check, so a target that can be refused has to name one.
        // The clip and the animation are optional.
        startHint(target.needText);
        if (target.missingClip) component<AudioSource>().playOneShot(this->*target.missingClip);
        if (target.missingAnimOn) (this->*target.missingAnimOn)->requireComponent<Animation>().play(target.missingAnim);
    } else if (!playSound) {
        playSound = true;
        // The action gets the probe and the object hit. Nothing here takes the item out of the
        // hand, so an action that uses it up has to clear the flag and hide the model itself.
        if (target.action) target.action(*this, hit);
    }
    // Reached after a refusal as well as after an action, so playSound is clear again before the
    // next probe.
    audio();
}

// clang-format off
#define MORVA_CLIPS(X)                                                                                        \
    X(klippKabel) X(taBortPlanka) X(doorLocked) X(safeDoordoorLocked) X(safeDoorOpen) X(vapenDoorOpen) X(hitCam) \
    X(plockaUppObject) X(plockaUppNyckel) X(plockaUppCrossbow) X(placeBattery) X(pickUpTeddy) X(placebrunnsvev) \
    X(placeMelon) X(drarIspak) X(meatPlate) X(vind2Dooropen) X(vind2Lockopen) X(pickUpGascan) X(skruva) X(fillSeed)
// clang-format on
// clang-format off
#define MORVA_USE_OBJECTS(X)                                                                                  \
    X(avklipptKabelVind) X(KabelVind) X(fan) X(fanCollider) X(doorRayHolder) X(playhouseDoor) X(skruvPlatta)    \
    X(skruvPlattaOutside) X(kamera) X(kameraBroken) X(kameraSeeTrigger) X(galler) X(gallerColliders)            \
    X(giljoCutArea) X(melonInPlace) X(giljotin) X(kugg1inPlace) X(kugg2inPlace) X(playHouseLucka)               \
    X(brunnsvevInPlace) X(brunnsvevsHolder) X(topplockInPlace) X(carbatteryInPlace) X(sparkPlugInPlace)         \
    X(sparkPlugCable) X(spider) X(meatOnPlate) X(spiderTrigger) X(specialkeyLock) X(specialkeyDoor)             \
    X(specialkeyInPlace) X(secretWall) X(bookInPlace) X(crow) X(prisonDoor) X(LampaDoor1) X(LampaDoor2)     \
    X(avklipptKabel) X(avklipptKabelCellar) X(Bom) X(DdoorLock) X(batterySpak) X(batteryOnPlace)              \
    X(extremeLockOn) X(extremeLockOff)
// clang-format on
// clang-format off
MORVA_REGISTER(PickUp,
    MORVA_FIELD(SeeRay) MORVA_FIELD(layerMask) MORVA_FIELD(playerTaken)
    MORVA_FIELD(pickUp) MORVA_FIELD(dropObject) MORVA_FIELD(placeObject) MORVA_FIELD(playSound)
    MORVA_FIELD(pickUpButton) MORVA_FIELD(mittenRing) MORVA_FIELD(dropObjectButton) MORVA_FIELD(placeObjectButton)
    MORVA_FIELD(arrowButton) MORVA_FIELD(shootButton) MORVA_FIELD(sprayButton) MORVA_FIELD(useRemoteButton)
    MORVA_FIELD(gameController) MORVA_FIELD(Morva) MORVA_FIELD(MorvaStartPos) MORVA_FIELD(soundHolder)
    MORVA_FIELD(SpraysoundHolder) MORVA_FIELD(dropPoint) MORVA_FIELD(dropPointPlanka)
    MORVA_USE_OBJECTS(MORVA_TEXT_REGISTER) MORVA_FIELD(kugg1OK) MORVA_FIELD(kugg2OK) MORVA_FIELD(playerInPrison)
    MORVA_ITEMS(MORVA_ITEM_HAND_REGISTER)
    MORVA_FIELD(arrowArmborst) MORVA_FIELD(Armborstladdad) MORVA_FIELD(ArmborstOladdad) MORVA_FIELD(oldShotgunAnim)
    MORVA_FIELD(ammo) MORVA_FIELD(shootRay) MORVA_FIELD(shootArrowRay) MORVA_FIELD(sprayParticle)
    MORVA_NEED_TEXTS(MORVA_TEXT_REGISTER) MORVA_ITEM_LABELS(MORVA_TEXT_REGISTER)
    MORVA_FIELD(oldShotgunLoaded) MORVA_FIELD(haveSeenMelonText)
    MORVA_CLIPS(MORVA_TEXT_REGISTER)
    MORVA_FIELD(textTimerOnOff) MORVA_FIELD(textTimer)
    MORVA_OP(audio))
// clang-format on

} // namespace morva
