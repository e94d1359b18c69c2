#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Sequence.h"

namespace morva {

// Stepping outside switches the forest sound holder on for 30 s.
class triggerForestSound : public Behaviour {
public:
    ObjectRef soundHolder;
    void onTriggerEnter(Collider& other) override;

private:
    Sequence forFree();
};

} // namespace morva
