#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A thump when the player lands here, once per visit of the house.
class playerLandBR : public Behaviour {
public:
    ObjectRef soundHolder;
    void onTriggerEnter(Collider& other) override;
};

} // namespace morva
