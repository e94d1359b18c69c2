#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace morva {

// An old door's stop: every frame its obstacle carves while the door stands
// open (the component enabled), and not while it is shut.
class enableDisableCarve : public Behaviour {
public:
    ObjectRef Innerdoor; // taken from its own object at start
    bool doorOpenCarve = false;

    void start() override;
    void update() override;
};

} // namespace morva
