#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Marks its object to survive scene loads; it carries nothing else.
class BetweenScenesValues : public Behaviour {
public:
    void awake() override;
};

} // namespace morva
