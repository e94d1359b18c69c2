#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A crawl hole: inside it Morva cannot see or grab the player, and there is
// no standing up.
class crawlHoleTrigger : public Behaviour {
public:
    ObjectRef morva;     // her object, carrying EnemyAIMorva
    ObjectRef morvaEyes; // not read
    ObjectRef crouchButton;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace morva
