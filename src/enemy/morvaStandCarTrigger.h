#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The place beside the car from where Morva can pull the player out.
class morvaStandCarTrigger : public Behaviour {
public:
    ObjectRef morva;

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace morva
