#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "world/DoorKinds.h"

namespace morva {

class Animation;

// Every door, cupboard door and drawer of the house: it never moves by itself.
// Each frame it looks which of its clips plays and, when a move begins, plays
// its sound, tags itself "Untagged", switches carving and collider, and
// publishes the resting tag once the move has settled.
class DoorWatcher : public Behaviour {
public:
    bool DoorOpen = false;
    bool DoorMoving = false;
    bool doorLocked = false;  // a rattle is in progress
    bool keyUnlocked = false; // its key took the lock off: an ordinary door from now on
    ObjectRef Innerdoor;      // the area the open leaf occupies; carves while open
    ObjectRef obs;            // the door's own obstacle, taken off in practice

    void start() override;
    void update() override;
    // The swinging leaf does not shove the player: while it moves, a player
    // entering the door's trigger volume passes through the leaf's collider.
    void onTriggerEnter(Collider& other) override;

    virtual const DoorKind& kind() const = 0;
    // The end of the day's close: starts the close clip of a door that rests
    // or swings open, without its sound (the whole house shutting at once
    // behind the black screen would be a burst of slams at waking); a closed
    // or locked one is left alone. True when it started.
    bool closeIfOpen();

protected:
    enum class Sound { Open, Unlock, Close, Rattle };
    virtual AudioClip sound(Sound s) const = 0;

private:
    void play(Sound s);
    void setCarving(bool on);
    void setCollider(bool on);
    bool barredToMorva() const;
    Sequence settleOpen();
    Sequence settleClose();
    Sequence rattle();
    void settle(Sequence s);

    SequenceHandle settling_; // the move under way, cut short when the door turns back
    bool quietClose_ = false;
};

// The door members by the names the scenes know them by.
class OpenCloseDoors : public DoorWatcher {
public:
    AudioClip doorOpen, doorClose, doorLockedLjud, doorUnLockedLjud;
    const DoorKind& kind() const override;

protected:
    AudioClip sound(Sound s) const override;
};

class OpenCloseDoorVind : public OpenCloseDoors {
public:
    const DoorKind& kind() const override;
};

class OpenCloseBackdoor : public OpenCloseDoors {
public:
    const DoorKind& kind() const override;
};

// The car's trunk lid and bonnet: an opening and a closing sound.
class openCloseBaklucka : public OpenCloseDoors {
public:
    const DoorKind& kind() const override;
};
class openCloseMotorhuv : public OpenCloseDoors {
public:
    const DoorKind& kind() const override;
};

class OpenCloseSmallDoors : public OpenCloseDoors {
public:
    const DoorKind& kind() const override;

protected:
    AudioClip sound(Sound s) const override;
};

// Cupboard doors: one sound, or an opening and a closing one.
class CupboardDoor : public DoorWatcher {
public:
    AudioClip doorLjud, doorLjud2;

protected:
    AudioClip sound(Sound s) const override;
};

#define MORVA_CUPBOARD(Name)                   \
    class Name : public CupboardDoor {         \
    public:                                    \
        const DoorKind& kind() const override; \
    };
MORVA_CUPBOARD(OpenCloseGarde1)
MORVA_CUPBOARD(OpenCloseKitchenDoor1)
MORVA_CUPBOARD(OpenCloseKitchenDoor2)
MORVA_CUPBOARD(OpenCloseKyl)
MORVA_CUPBOARD(openCloseVitrindoorL)
MORVA_CUPBOARD(openCloseVitrindoorR)
MORVA_CUPBOARD(openCloseVitrindoorVRL)
MORVA_CUPBOARD(openCloseVitrindoorVRR)
#undef MORVA_CUPBOARD

class DrawerDoor : public DoorWatcher {
public:
    AudioClip LodaUt, LodaIn;

protected:
    AudioClip sound(Sound s) const override;
};

class OpenCloseLoda1 : public DrawerDoor {
public:
    const DoorKind& kind() const override;
};
class OpenCloseLoda2 : public DrawerDoor {
public:
    const DoorKind& kind() const override;
};

} // namespace morva
