#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The volume beside a bed or a coffin: its hide button is on screen while
// the player stands in it.
class bedTrigger : public Behaviour {
public:
    ObjectRef button; // the place's hide button
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace morva
