#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The wardrobe corner: inside, the player is hidden (Morva sees less far).
class gardeTrigger : public Behaviour {
public:
    ObjectRef morva; // her object, carrying EnemyAIMorva
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace morva
