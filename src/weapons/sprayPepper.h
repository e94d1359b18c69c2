#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The pepper spray's button. Picking the spray up makes it ready again; the
// spraying itself lives here too once the weapons are in.
class sprayPepper : public Behaviour {
public:
    bool sprayTime = false; // a spray is under way
};

} // namespace morva
