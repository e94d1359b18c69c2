#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Where the crowbar lies this game. The places start hidden; one is shown at start.
class RandomKofotPlace : public Behaviour {
public:
    ObjectRef kofotPlace1, kofotPlace2, kofotPlace3;
    int number = 0;
    void start() override;
};

} // namespace morva
