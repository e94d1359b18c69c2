#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The crow in its attic cage. Seed poured on the bird table asks it to fly
// out and eat; its flights read the request.
class CrowControl : public Behaviour {
public:
    bool CrowStartEat = false;
};

} // namespace morva
