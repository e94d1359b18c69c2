#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A stand-in that turns into Morva's body 5 s after it is made.
class spawnRagdoll : public Behaviour {
public:
    ObjectRef morvaRagdoll;
    void start() override;

private:
    Sequence later();
};

} // namespace morva
