#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace morva {

// The open button's dispatcher: a ray along the player's view reads the tag
// of what it hits, shows the button for what can be worked, and on a press
// (acted on in the next frame) starts the door's clip.
class openDoors : public Behaviour {
public:
    int layerMask = 256; // made "every layer but this one" at start
    ObjectRef morva, gameController, openDoorButton, doorRay;
    bool openTheDoor = false; // the button was pressed
    bool playSound = false;   // a one-time action already ran for this press
    bool playerTaken = false; // caught or in a cut scene: no button
    ObjectRef footstepScriptHolder, bloodScreenHolder, microSparks, needCarkeyText, garageportLockedText;
    AudioClip microDoor, fingerFan, giljotinLjud, doorLockedLjud, secretDoorButton, garagePortSound, bakluckaLocked,
        brokenCarDoor, switchOnOff, bastuBomNer, bokhyllaLjud, crowAttack, burDoor, moveGaller;
    bool playerFanHurt = false;  // the fan cuts the player once a scene
    bool playerTrySteal = false; // a grab at the crow's key is under way
    bool garageportLock = false; // the garage padlock is off
    ObjectRef garageportAnimHolder, carSensorFront;
    bool textTimerOnOff = false;
    float textTimer = 0;
    bool canJumpOut = false, canJumpIn = false; // set by the window volumes
    ObjectRef winController, checkPcrouch, giljotin, secretDoor, secretDoorTrigger;
    ObjectRef bastuSpak, bastuSteam, bastuBom, bastuDoor, bastuDoorCarv, noiceObjectBastu;
    ObjectRef tavelspak, bokhylla, Crow;

    void start() override;
    void update() override;

private:
    void showButton(bool on);
    void done();
    bool once();
    void finish(GameObject& target);
    void sound(const AudioClip& clip);
    void showText(const ObjectRef& text);
    // The rows past the doors: false when the frame ends without the common last step.
    bool otherRows(GameObject& target, const std::string& tag);
    void windowRow();
    Sequence barDown();
    Sequence barUp();
    Sequence crowAttackWait();
};

// The open button itself: a press only raises the dispatcher's flag.
class pressOpenDoor : public Behaviour {
public:
    ObjectRef btn1, doorScriptHolder;
    void start() override;
};

} // namespace morva
