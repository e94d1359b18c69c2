#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A second, shorter look from the view: shows the door-open button while a
// door opener is in reach.
class SeeDooropener : public Behaviour {
public:
    ObjectRef yellowRay1, hitDoorButton;
    void update() override;
};

} // namespace morva
