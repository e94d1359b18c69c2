#include "world/openDoors.h"

#include <string>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"

namespace morva {

namespace {
constexpr float kReach = 4, kTextFor = 3;

// The doors the button works: resting tag -> clip it starts; "once" rows act
// one time per press (a rattle), the others until the door's tag changes.
struct DoorRow {
    const char* tag;
    const char* clip;
    bool once;
};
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

void openDoors::start() { layerMask = ~layerMask; }

void openDoors::showButton(bool on) {
    if (openDoorButton) openDoorButton->setActive(on);
}

void openDoors::done() {
    showButton(false);
    openTheDoor = false;
}

bool openDoors::once() {
    if (playSound) return false;
    playSound = true;
    return true;
}

void openDoors::update() {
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
                if (openTheDoor && (!row.once || once()))
                    if (auto* anim = target.getComponent<Animation>()) anim->play(row.clip);
                // The drawer's close lets the press go at once.
                if (openTheDoor && tag == "loda2Open") openTheDoor = false;
                break;
            }
            if (!matched && tag == "microdoor") {
                showButton(true);
                if (openTheDoor) {
                    if (auto* anim = target.getComponent<Animation>()) anim->play("MicroDoorOpen");
                    target.setTag("Untagged");
                    if (auto* src = gameObject().getComponent<AudioSource>(); src && !microDoor.empty())
                        src->playOneShot(microDoor);
                    if (microSparks) microSparks->setActive(true);
                }
            } else if (!matched && tag == "prisondoorlocked") {
                showButton(true);
                if (openTheDoor && once()) {
                    if (auto* anim = target.getComponent<Animation>()) anim->play("prisondoorLocked");
                    if (auto* src = gameObject().getComponent<AudioSource>(); src && !doorLockedLjud.empty())
                        src->playOneShot(doorLockedLjud);
                }
            } else if (tag == "golv" || tag == "Untagged" || tag == "remoteLock") {
                done();
            }
        }
    }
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

void pressOpenDoor::start() {
    btn1->requireComponent<Button>().onClick.addListener(
        [this] {
            auto& d = doorScriptHolder->requireComponent<openDoors>();
            d.openTheDoor = true;
            d.playSound = false;
        },
        this);
}

// clang-format off
// clang-format off
MORVA_REGISTER(openDoors, MORVA_FIELD(layerMask) MORVA_FIELD(openDoorButton) MORVA_FIELD(doorRay)
                              MORVA_FIELD(openTheDoor) MORVA_FIELD(playSound) MORVA_FIELD(playerTaken) MORVA_FIELD(garageportLock)
                                  MORVA_FIELD(microSparks) MORVA_FIELD(needCarkeyText) MORVA_FIELD(garageportLockedText)
                                      MORVA_FIELD(doorLockedLjud) MORVA_FIELD(microDoor) MORVA_FIELD(textTimerOnOff)
                                          MORVA_FIELD(textTimer))
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER(pressOpenDoor, MORVA_FIELD(btn1) MORVA_FIELD(doorScriptHolder))
// clang-format on
// clang-format on

} // namespace morva
