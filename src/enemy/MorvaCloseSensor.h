#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The volume round a blinded Morva: the player walking into her ends her
// blindness at once.
class MorvaCloseSensor : public Behaviour {
public:
    ObjectRef morva, morvaEye;

    void onTriggerEnter(Collider& other) override;
};

} // namespace morva
