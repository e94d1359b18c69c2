#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The prison door. The player pulls its two bolts; the door reads these
// flags to know when it may open. The prison camera locks it (doorLocked).
class prisonDoorOpenClose : public Behaviour {
public:
    bool sprint1Bort = false;
    bool sprint2Bort = false;
    bool doorLocked = false;
};

} // namespace morva
