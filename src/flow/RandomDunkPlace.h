#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Where the fuel can stands this game. The places start hidden; one is shown at start.
class RandomDunkPlace : public Behaviour {
public:
    ObjectRef dunkPlace1, dunkPlace2, dunkPlace3, dunkPlace4;
    int number = 0;
    void start() override;
};

} // namespace morva
