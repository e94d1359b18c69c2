#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The place-plank button: lays the held plank into the highlighted hole.
class placePlankaHole : public Behaviour {
public:
    ObjectRef gameController;
    void start() override;
};

} // namespace morva
