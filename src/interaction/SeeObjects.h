#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The pick-up / use button: a press asks the aim probe on handHolder to act.
class SeeObjects : public Behaviour {
public:
    ObjectRef handHolder;
    void start() override;
};

} // namespace morva
