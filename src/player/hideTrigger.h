#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A hiding place the player stays in (the playhouse): while inside, the
// player is hidden and in a hole for Morva.
class hideTrigger : public Behaviour {
public:
    ObjectRef morva;    // her object, carrying EnemyAIMorva
    ObjectRef morvaEye; // not read
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace morva
