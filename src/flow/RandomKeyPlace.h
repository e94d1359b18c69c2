#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Where the key lies this game. The places start hidden; one is shown at start.
class RandomKeyPlace : public Behaviour {
public:
    ObjectRef keyPlace1, keyPlace2, keyPlace3;
    int number = 0;
    void start() override;
};

} // namespace morva
