#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The attic spider. Meat laid on its plate asks it to come and eat; its
// hunting and feeding read the request.
class spiderControll : public Behaviour {
public:
    bool foodTime = false;
};

} // namespace morva
