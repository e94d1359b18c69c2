#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace morva {

// The two-door wardrobe's doors: opening either one opens the other too, and
// the player hiding inside is out again, walking at full pace.
class IfgarderobDoorOpens : public Behaviour {
public:
    bool doorsClosed = true;
    ObjectRef gardeDoorH, doorV, doorH, nos, player, doorButton;
    AudioClip gardeDoorsOpen;

    void update() override;

protected:
    virtual const char* ownOpenClip() const { return "VgarderobDoorOpen"; }
    virtual const char* otherOpenClip() const { return "HgarderobDoorOpen"; }
    virtual ObjectRef otherDoor() const { return gardeDoorH ? gardeDoorH : doorH; }
    virtual bool sounds() const { return true; }
};

// The H door mirrors the V door, without a sound.
class IfHgarderobDoorOpens : public IfgarderobDoorOpens {
protected:
    const char* ownOpenClip() const override { return "HgarderobDoorOpen"; }
    const char* otherOpenClip() const override { return "VgarderobDoorOpen"; }
    ObjectRef otherDoor() const override { return doorV; }
    bool sounds() const override { return false; }
};

} // namespace morva
