/*
 * Turns what the player looks at, plus one button press, into an action. Each frame update casts a
 * ray and looks the hit object's tag up in the door table, then in otherRows. pressOpenDoor raises
 * openTheDoor and clears playSound; the press stays pending over the frames until it is dropped,
 * as done() does, while once() spends playSound so that a one-time action runs a single time. Tags
 * are the state shared with the world: many actions retag their object to change what the next ray
 * finds, and sequences finish the slower changes.
 */
#include "world/openDoors.h"

#include <string>

#include "enemy/EnemyAIMorva.h"
#include "interaction/InventoryController.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "player/playerCrawl.h"
#include "weapons/playerInBeartrap.h"
#include "world/LaterParts.h"

namespace morva {

namespace {
constexpr float kReach = 4, kTextFor = 3;
constexpr float kBarSettle = 1, kCrowAttackFor = 2, kSaunaHeatAfterOff = 20;

// The doors the button works: resting tag -> clip it starts; "once" rows act
// one time per press (a rattle), the others until the door's tag changes.
struct DoorRow {
    const char* tag;
    const char* clip;
    bool once;
};
// Each tag stands in one row only, so the order of the rows doesn't matter. A closed and an open
// tag form a pair: the clip of one row leads to the state named by the other.
constexpr DoorRow kDoorRows[] = {
    {"innerdoorClosed", "InnerdoorOpen_d2", false},
    {"innerdoorOpen", "InnerdoorClose_d2", false},
    {"innerdoorLocked", "InnerdoorLocked_d2", true},
    {"steeldoorLocked", "InnerdoorLocked_d2", true},
    {"smalldoorClosed", "SmallDoorOpen_d1", false},
    {"smalldoorOpen", "SmallDoorClose_d1", false},
    {"smalldoorLocked", "SmallDoorLocked", true},
    {"vitrindoorRclosed", "VitrindoorHallOpen", false},
    {"vitrindoorRopen", "VitrindoorHallClose", false},
    {"vitrindoorLclosed", "VitrindoorHallLOpen", false},
    {"vitrindoorLopen", "VitrindoorHallLClose", false},
    {"vitrindoorVRLclosed", "VitrindoorVRLOpen", false},
    {"vitrindoorVRLopen", "VitrindoorVRLClose", false},
    {"vitrindoorVRRclosed", "VitrindoorVRROpen", false},
    {"vitrindoorVRRopen", "VitrindoorVRRClose", false},
    {"kylClosed", "KylOpen", false},
    {"kylOpen", "KylClose", false},
    {"kitchenDoor1Closed", "KitchenDoor1Open", false},
    {"kitchenDoor1Open", "KitchenDoor1Close", false},
    {"kitchenDoor2Closed", "KitchenDoor2Open", false},
    {"kitchenDoor2Open", "KitchenDoor2Close", false},
    {"loda1Closed", "Loda1Open", false},
    {"loda1Open", "Loda1Close", false},
    {"loda2Closed", "Loda2Open", false},
    {"loda2Open", "Loda2Close", false},
    {"garde1Closed", "Garde1Open_d1", false},
    {"garde1Open", "Garde1Close_d1", false},
    {"bakluckaClosed", "bakluckaOpen", false},
    {"bakluckaOpen", "bakluckaClose", false},
    {"motorhuvClosed", "motorhuvOpen", false},
    {"motorhuvOpen", "motorhuvClose", false},
};
} // namespace

// 256 is bit 8 alone, so after the flip every bit but that one is set. A second flip would bring
// 256 back, so this must run once for each object.
void openDoors::start() { layerMask = ~layerMask; }

void openDoors::showButton(bool on) {
    if (openDoorButton) openDoorButton->setActive(on);
}

// Ends the pending press. playSound is left as it is: only a new press makes once() true again.
void openDoors::done() {
    showButton(false);
    openTheDoor = false;
}

// True on the first call after a press and false until the next one. Asking spends it, so test
// openTheDoor first; otherwise a look without a press would use it up.
bool openDoors::once() {
    if (playSound) return false;
    playSound = true;
    return true;
}

void openDoors::update() {
    // No ray is cast while the player is taken, so no door or other object can be worked in that
    // time.
    if (playerTaken) {
        showButton(false);
    } else {
        const Transform& ray = doorRay->transform();
        const auto hit = engine().service<PhysicsWorld>().raycast(ray.position(), ray.forward(), kReach, layerMask);
        if (!hit) {
            done();
        } else {
            GameObject& target = *hit->gameObject;
            const std::string& tag = target.tag();
            bool matched = false;
            for (const DoorRow& row : kDoorRows) {
                if (tag != row.tag) continue;
                matched = true;
                showButton(true);
                // once() is called for the one-time rows only. For the others play is called again
                // on each frame while the press is pending and the tag still matches.
                if (openTheDoor && (!row.once || once()))
                    if (auto* anim = target.getComponent<Animation>()) anim->play(row.clip);
                // The drawer's close lets the press go at once.
                if (openTheDoor && tag == "loda2Open") openTheDoor = false;
                break;
            }
            // otherRows acts as well as tests, so it runs only when no door row matched. Of the
            // tags known to neither, just these three drop the press and hide the button; on
            // another one both stay as they were.
            if (!matched && !otherRows(target, tag) && (tag == "golv" || tag == "Untagged" || tag == "remoteLock")) {
                done();
            }
        }
    }
    // Runs whether or not the player is taken, so a message shown just before still goes away. The
    // one timer serves both texts and hides them together.
    if (textTimerOnOff) {
        textTimer += engine().time().deltaTime;
        if (textTimer > kTextFor) {
            textTimer = 0;
            textTimerOnOff = false;
            if (needCarkeyText) needCarkeyText->setActive(false);
            if (garageportLockedText) garageportLockedText->setActive(false);
        }
    }
}

// For things that work one time: without its tag the object matches no row on the next frame.
void openDoors::finish(GameObject& target) {
    target.setTag("Untagged");
    done();
}

void openDoors::sound(const AudioClip& clip) {
    if (clip.empty()) return;
    if (auto* src = gameObject().getComponent<AudioSource>()) src->playOneShot(clip);
}

// Starts the shared count afresh. With one text shown at 0 s and the other at 2 s, both go just
// after 5 s. Call it behind once(): a pending press would otherwise zero the timer each frame and
// the text would stay.
void openDoors::showText(const ObjectRef& text) {
    textTimer = 0;
    text->setActive(true);
    textTimerOnOff = true;
}

namespace {
// These demand an Animation on the object, where the door table passes over one that has none.
void playClip(GameObject& o, const char* clip) { o.requireComponent<Animation>().play(clip); }
void playClip(const ObjectRef& o, const char* clip) { o->requireComponent<Animation>().play(clip); }
} // namespace

// Everything the button works that is not a door. True when the tag was one
// of these rows.
bool openDoors::otherRows(GameObject& target, const std::string& tag) {
    // The press as it stood on entry; done() may clear openTheDoor further down without changing
    // it.
    const bool press = openTheDoor;
    if (tag == "bakluckaLocked") {
        showButton(true);
        if (press && once()) {
            // The hatch keeps its locked tag here in both cases; once() alone stops the clip, or
            // the text and sound, from starting again on the next frame.
            if (gameController->requireComponent<InventoryController>().havecarKey) {
                playClip(target, "bakluckaOpen");
            } else {
                showText(needCarkeyText);
                sound(bakluckaLocked);
            }
        }
    } else if (tag == "garageport") {
        showButton(true);
        // Needs no once(), as the object that was hit is destroyed and can't be hit again. With
        // the padlock still on, the branch below shows the text and plays the sound one time per
        // press.
        if (press && garageportLock) {
            playClip(garageportAnimHolder, "garageportOpen");
            sound(garagePortSound);
            engine().destroy(target);
            setLaterField(carSensorFront.get(), "carFrontSensor", "garagedoorOpen", true);
        } else if (press && once()) {
            showText(garageportLockedText);
            sound(brokenCarDoor);
        }
    } else if (tag == "microdoor") {
        showButton(true);
        if (press) {
            playClip(target, "MicroDoorOpen");
            // Clearing the tag takes the place of once() here: the next ray no longer finds a
            // microdoor.
            target.setTag("Untagged");
            sound(microDoor);
            microSparks->setActive(true);
        }
    } else if (tag == "prisondoorlocked") {
        showButton(true);
        if (press && once()) {
            playClip(target, "prisondoorLocked");
            sound(doorLockedLjud);
        }
    } else if (tag == "fanhurt") {
        // After the first cut this row does nothing, so it won't show the button again.
        if (playerFanHurt) return true;
        showButton(true);
        if (press && once()) {
            playClip(footstepScriptHolder, "playerHurt");
            bloodScreenHolder->requireComponent<playerInBeartrap>().playerStuck();
            playerFanHurt = true;
            showButton(false);
            sound(fingerFan);
        }
    } else if (tag == "window") {
        // With PlayerHukarSig set the window can't be used and the button is left as it is.
        if (checkPcrouch->requireComponent<playerCrawl>().PlayerHukarSig) return true;
        windowRow();
    } else if (tag == "giljotinspak") {
        showButton(true);
        if (press && once()) {
            playClip(giljotin, "giljotinOn");
            sound(giljotinLjud);
            showButton(false);
            target.setTag("Untagged");
        }
    } else if (tag == "secretdoorbutton") {
        showButton(true);
        if (press && once()) {
            playClip(secretDoor, "SecretDoorOpenLittle");
            sound(secretDoorButton);
            secretDoorTrigger->setActive(true);
            showButton(false);
            target.setTag("Untagged");
        }
    } else if (tag == "bastuspakOff" || tag == "bastuspakOn") {
        showButton(true);
        if (press && once()) {
            // Worked out before the switch is retagged, since the clip, new tag, steam and Morva's
            // flag must all agree. From bastuspakOff, on is true: the clip is BastuSpakOn and the
            // tag becomes bastuspakOn.
            const bool on = tag == "bastuspakOff";
            playClip(bastuSpak, on ? "BastuSpakOn" : "BastuSpakOff");
            sound(switchOnOff);
            target.setTag(on ? "bastuspakOn" : "bastuspakOff");
            if (auto* steam = bastuSteam->getComponent<ParticleSystem>()) steam->emissionEnabled = on;
            auto& m = morva->requireComponent<EnemyAIMorva>();
            m.bastuswitchOn = on;
            // Set only on switching off; switching on leaves the timer alone.
            if (!on) m.bastuTimer = kSaunaHeatAfterOff;
        }
    } else if (tag == "bastubomUppe") {
        // The bar can come down only over a door at rest and shut; with another tag on the door,
        // the row does nothing.
        if (bastuDoor->tag() != "innerdoorClosed") return true;
        showButton(true);
        if (press && once()) {
            playClip(bastuBom, "BastuBomNer");
            sound(bastuBomNer);
            target.setTag("Untagged");
            // No row knows this tag, so the button can't open the door while it is barred. barUp
            // gives the closed tag back.
            bastuDoor->setTag("bastudoorLocked");
            auto& m = morva->requireComponent<EnemyAIMorva>();
            // Only with Morva inside does the barred door carve the nav mesh and the noise object
            // come on. barDown turns the noise off after 1 s; the carving stays until the bar is
            // raised.
            if (m.morvaInBastu) {
                bastuDoorCarv->requireComponent<NavMeshObstacle>().carving = true;
                noiceObjectBastu->setActive(true);
            }
            // The bar was untagged above, so it can't be worked again until this sequence gives it
            // the tag for its new place.
            startSequence(barDown());
            m.bastuBomNere = true;
            done();
        }
    } else if (tag == "bastubomNere") {
        showButton(true);
        if (press && once()) {
            playClip(bastuBom, "BastuBomUpp");
            target.setTag("Untagged");
            // Carving ends at once, but the door keeps its barred tag for the 1 s that barUp
            // waits.
            bastuDoorCarv->requireComponent<NavMeshObstacle>().carving = false;
            startSequence(barUp());
            auto& m = morva->requireComponent<EnemyAIMorva>();
            m.bastuBomNere = false;
            m.bastuSafeTimer = 0;
            done();
        }
    } else if (tag == "brokencardoor") {
        showButton(true);
        if (press && once()) {
            sound(brokenCarDoor);
            // Hands the car door over to the physics, so that it can fall.
            target.requireComponent<RigidBody>().isKinematic = false;
            target.setTag("Untagged");
            done();
            setLaterField(&target, "destroyCarDoor", "destroyBrokenCardorr", true);
        }
    } else if (tag == "handskfack") {
        showButton(true);
        if (press && once()) {
            playClip(target, "handskfackOpen");
            sound(secretDoorButton);
            finish(target);
        }
    } else if (tag == "playersteal") {
        // Shut out for the 2 s of the attack. After that the player may try again, but needs a new
        // press, since once() is spent.
        if (playerTrySteal) return true;
        showButton(true);
        if (press && once()) {
            setLaterField(Crow.get(), "Crow", "playerSteal", true);
            playClip(footstepScriptHolder, "playerHurt");
            bloodScreenHolder->requireComponent<playerInBeartrap>().playerStuck();
            playerTrySteal = true;
            showButton(false);
            sound(crowAttack);
            startSequence(crowAttackWait());
        }
    } else if (tag == "tavelspak") {
        showButton(true);
        if (press && once()) {
            playClip(tavelspak, "Tavelspak");
            playClip(bokhylla, "BookShelfMove");
            // Played from the bookshelf's own source and not through sound(), which uses the
            // source on this object.
            if (auto* src = bokhylla->getComponent<AudioSource>(); src && !bokhyllaLjud.empty())
                src->playOneShot(bokhyllaLjud);
            finish(target);
        }
    } else if (tag == "burdoor") {
        showButton(true);
        if (press && once()) {
            playClip(target, "BurDoorOpen");
            setLaterField(Crow.get(), "Crow", "burdoorIsOpen", true);
            sound(burDoor);
            finish(target);
        }
    } else if (tag == "gallerhole") {
        showButton(true);
        if (press && once()) {
            playClip(target, "GallerHole");
            sound(moveGaller);
            finish(target);
        }
    } else {
        // Tells update that the tag is unknown here, so it may drop the press if the tag is one of
        // its three.
        return false;
    }
    return true;
}

// The jump windows: out or in, whichever volume the player stands in.
void openDoors::windowRow() {
    // Out wins if both flags are set. Only the flag of the jump taken is cleared below.
    const bool out = canJumpOut;
    if (!out && !canJumpIn) {
        showButton(false);
        return;
    }
    showButton(true);
    if (!openTheDoor || !once()) return;
    callLater(winController.get(), "PlayerWindowController", out ? "jumpOut" : "jumpIn");
    showButton(false);
    (out ? canJumpOut : canJumpIn) = false;
    // Switched off only when a jump starts; nothing in this class switches it on again.
    checkPcrouch->setActive(false);
}

Sequence openDoors::barDown() {
    co_await wait(kBarSettle);
    bastuBom->setTag("bastubomNere");
    noiceObjectBastu->setActive(false);
}

// The bar and the door get their tags back together, so the door can't be opened while the bar is
// still on its way up.
Sequence openDoors::barUp() {
    co_await wait(kBarSettle);
    bastuBom->setTag("bastubomUppe");
    bastuDoor->setTag("innerdoorClosed");
}

// Clears only the guard; the tag of the thing grabbed at was never changed, so the row works
// again.
Sequence openDoors::crowAttackWait() {
    co_await wait(kCrowAttackFor);
    playerTrySteal = false;
}

void pressOpenDoor::start() {
    btn1->requireComponent<Button>().onClick.addListener(
        [this] {
            // Looked up at each press and not at start. Both flags are needed: openTheDoor asks
            // for the action, and clearing playSound lets once() pass again.
            auto& d = doorScriptHolder->requireComponent<openDoors>();
            d.openTheDoor = true;
            d.playSound = false;
        },
        this);
}

// clang-format off
MORVA_REGISTER(openDoors,
    MORVA_FIELD(layerMask) MORVA_FIELD(morva) MORVA_FIELD(gameController) MORVA_FIELD(openDoorButton) MORVA_FIELD(doorRay)
    MORVA_FIELD(openTheDoor) MORVA_FIELD(playSound) MORVA_FIELD(playerTaken)
    MORVA_FIELD(footstepScriptHolder) MORVA_FIELD(bloodScreenHolder)
    MORVA_FIELD(microSparks) MORVA_FIELD(needCarkeyText) MORVA_FIELD(garageportLockedText)
    MORVA_FIELD(microDoor) MORVA_FIELD(fingerFan) MORVA_FIELD(giljotinLjud) MORVA_FIELD(doorLockedLjud)
    MORVA_FIELD(secretDoorButton) MORVA_FIELD(garagePortSound) MORVA_FIELD(bakluckaLocked) MORVA_FIELD(brokenCarDoor)
    MORVA_FIELD(switchOnOff) MORVA_FIELD(bastuBomNer) MORVA_FIELD(bokhyllaLjud) MORVA_FIELD(crowAttack)
    MORVA_FIELD(burDoor) MORVA_FIELD(moveGaller)
    MORVA_FIELD(playerFanHurt) MORVA_FIELD(playerTrySteal) MORVA_FIELD(garageportLock)
    MORVA_FIELD(garageportAnimHolder) MORVA_FIELD(carSensorFront) MORVA_FIELD(textTimerOnOff) MORVA_FIELD(textTimer)
    MORVA_FIELD(canJumpOut) MORVA_FIELD(canJumpIn) MORVA_FIELD(winController) MORVA_FIELD(checkPcrouch)
    MORVA_FIELD(giljotin) MORVA_FIELD(secretDoor) MORVA_FIELD(secretDoorTrigger)
    MORVA_FIELD(bastuSpak) MORVA_FIELD(bastuSteam) MORVA_FIELD(bastuBom) MORVA_FIELD(bastuDoor)
    MORVA_FIELD(bastuDoorCarv) MORVA_FIELD(noiceObjectBastu) MORVA_FIELD(tavelspak) MORVA_FIELD(bokhylla)
    MORVA_FIELD(Crow))
// clang-format on
// clang-format off
MORVA_REGISTER(pressOpenDoor, MORVA_FIELD(btn1) MORVA_FIELD(doorScriptHolder))
// clang-format on

} // namespace morva
