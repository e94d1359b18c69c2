#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The prison camera's volume in the cell: a player who walks in is seen, the
// door slams and locks, the lamp blinks, and four noises one after another
// draw Morva to the prison.
class cameraSeeTrigger : public Behaviour {
public:
    ObjectRef noiceObject1, noiceObject2, noiceObject3, noiceObject4;
    bool camSee = false, camActivated = false, doorClosed = false;
    ObjectRef Morva, player, doorTrigger, planka1, planka2, planka3, cameraAlarm, galler, gallerColliders, prisonDoor;

    void onTriggerEnter(Collider& other) override;

private:
    Sequence seen();
};

} // namespace morva
