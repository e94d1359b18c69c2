#pragma once
#include <string>

#include "interaction/ItemCatalogue.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

class InventoryController;
struct UseTarget;

// The aim probe on the player's view: every frame a short ray from the view
// decides by the tag of what it meets whether the pick-up/use button, the aim
// ring and a label show, and a press of the button picks up, loads or uses.
class PickUp : public Behaviour {
public:
    // Probe
    ObjectRef SeeRay;
    int layerMask = 256; // inverted once at set-up: every layer but 8
    bool playerTaken = false;
    // Requests and guards
    bool pickUp = false;
    bool dropObject = false;
    bool placeObject = false;
    bool playSound = false;
    // Controls
    ObjectRef pickUpButton, mittenRing, dropObjectButton, placeObjectButton, arrowButton, shootButton, sprayButton;
    ObjectRef useRemoteButton;
    // Other behaviours' objects
    ObjectRef gameController, Morva, MorvaStartPos, soundHolder, SpraysoundHolder, dropPoint, dropPointPlanka;
    // Use targets
    ObjectRef avklipptKabelVind, KabelVind, fan, fanCollider, doorRayHolder, playhouseDoor, skruvPlatta;
    ObjectRef skruvPlattaOutside, kamera, kameraBroken, kameraSeeTrigger, galler, gallerColliders, giljoCutArea;
    ObjectRef melonInPlace, giljotin, kugg1inPlace, kugg2inPlace, playHouseLucka, brunnsvevInPlace, brunnsvevsHolder;
    ObjectRef topplockInPlace, carbatteryInPlace, sparkPlugInPlace, sparkPlugCable, spider, meatOnPlate;
    ObjectRef spiderTrigger, specialkeyLock, specialkeyDoor, specialkeyInPlace, secretWall, bookInPlace, crow;
    ObjectRef prisonDoor;
    // The exit door's locks
    ObjectRef LampaDoor1, LampaDoor2, avklipptKabel, avklipptKabelCellar, Bom, DdoorLock, batterySpak;
    ObjectRef batteryOnPlace, extremeLockOn, extremeLockOff;
    bool kugg1OK = false, kugg2OK = false;
    bool playerInPrison = false;
    // Hand models (the same objects the inventory shows and hides) and the weapons' looks
    MORVA_ITEMS(MORVA_ITEM_HAND_FIELD)
    ObjectRef arrowArmborst, Armborstladdad, ArmborstOladdad, oldShotgunAnim, ammo, shootRay, shootArrowRay;
    ObjectRef sprayParticle;
    // Hint texts and item labels
    MORVA_NEED_TEXTS(MORVA_TEXT_FIELD)
    MORVA_ITEM_LABELS(MORVA_TEXT_FIELD)
    // Loaded states
    bool oldShotgunLoaded = false;
    bool haveSeenMelonText = false;
    // Clips
    AudioClip klippKabel, taBortPlanka, doorLocked, safeDoordoorLocked, safeDoorOpen, vapenDoorOpen, hitCam;
    AudioClip plockaUppObject, plockaUppNyckel, plockaUppCrossbow, placeBattery, pickUpTeddy, placebrunnsvev;
    AudioClip placeMelon, drarIspak, meatPlate, vind2Dooropen, vind2Lockopen, pickUpGascan, skruva, fillSeed;
    // Hint timer
    bool textTimerOnOff = false;
    float textTimer = 0;
    // Stands in the catalogue for the items that show no label; never set.
    ObjectRef noLabel;

    void start() override;
    void update() override;

    void audio();

    // One row of the catalogue as the probe holds it.
    struct Row {
        Item item;
        const char* tag;
        ObjectRef PickUp::*hand;
        ObjectRef PickUp::*label; // &PickUp::noLabel: the item shows none
        bool InventoryController::*have;
        AudioClip PickUp::*sound;
    };

private:
    InventoryController& inventory() const;
    void probe();
    void hintTimer();
    void startHint(ObjectRef PickUp::*text);
    void controlsOn();
    void aimAtItem(const Row& row, GameObject& hit);
    void pickUpExtras(Item item);
    void aimAtDart(GameObject& hit);
    void aimAtShell(GameObject& hit);
    void aimAtFixture(const std::string& tag, GameObject& hit);
    void aimAtTarget(const UseTarget& target, GameObject& hit);
};

} // namespace morva
