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
    ObjectRef openDoorButton, doorRay;
    bool openTheDoor = false; // the button was pressed
    bool playSound = false;   // a one-time action already ran for this press
    bool playerTaken = false; // caught or in a cut scene: no button
    bool garageportLock = false; // the garage door's padlock is off
    ObjectRef microSparks, needCarkeyText, garageportLockedText;
    AudioClip doorLockedLjud, microDoor;
    bool textTimerOnOff = false;
    float textTimer = 0;

    void start() override;
    void update() override;

private:
    void showButton(bool on);
    void done();
    bool once();
};

// The open button itself: a press only raises the dispatcher's flag.
class pressOpenDoor : public Behaviour {
public:
    ObjectRef btn1, doorScriptHolder;
    void start() override;
};

} // namespace morva
