#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The ventilation duct: inside, Morva's eyes are shut to the player
// altogether, and there is no standing up.
class crawlVentilTrumma : public Behaviour {
public:
    ObjectRef morva;     // her object, carrying EnemyAIMorva
    ObjectRef morvaEyes; // her eye, off while the player is in the duct
    ObjectRef crouchButton;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace morva
