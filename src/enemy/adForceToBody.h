#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The shot body: thrown away from the player as it is made.
class adForceToBody : public Behaviour {
public:
    ObjectRef player;
    bool morvaShoot = false;
    void start() override;
};

} // namespace morva
