#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// On the car: driving into Morva knocks her out, once a scene, and never
// while she stands beside it to pull the player out.
class carHitMorva : public Behaviour {
public:
    bool noMoreHit = false;
    ObjectRef Morva;

    void update() override;
    void onTriggerEnter(Collider& other) override;
};

} // namespace morva
