#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The crouch button. For now only whether the player crouches, which shortens Morva's sight.
class playerCrawl : public Behaviour {
public:
    bool PlayerHukarSig = false;  // true while crouched
};

} // namespace morva
