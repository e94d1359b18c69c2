#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The trigger volume round a door's swing, on a child of the door: who
// enters it is handed to the door's watcher on the parent.
class DoorSwingVolume : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override;
};

} // namespace morva
