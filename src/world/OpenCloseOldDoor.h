#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace morva {

// An old door, opened by the follower: no sound, its collider off while it
// swings, and its door stop's carve switch telling whether it stands open.
// A blocked one never settles closed and reads as locked without a key.
class OpenCloseOldDoor : public Behaviour {
public:
    bool DoorOpen = false;
    bool DoorBlocked = false;
    ObjectRef doorStop; // carries enableDisableCarve

    void update() override;
    bool closeIfOpen(); // the end of the day's close; true when it started

protected:
    struct Clips {
        const char *open, *close, *openTag, *closedTag;
    };
    virtual Clips clips() const;

private:
    void setCarve(bool open);
    void setCollider(bool on);
    Sequence settleOpen();
    Sequence settleClose();
};

class OpenCloseLeftOldDoor : public OpenCloseOldDoor {
protected:
    Clips clips() const override;
};

} // namespace morva
