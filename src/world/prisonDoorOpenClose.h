#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The prison door. The player pulls its two bolts; the door reads these
// flags to know when it may open.
class prisonDoorOpenClose : public Behaviour {
public:
    bool sprint1Bort = false;
    bool sprint2Bort = false;
};

} // namespace morva
