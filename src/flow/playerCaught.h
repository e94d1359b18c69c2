#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The capture watch on the player. For now the requests Morva's capture
// writes; the capture sequence and the end of the day read them.
class playerCaught : public Behaviour {
public:
    bool morvaTakePlayer = false, spiderBitePlayer = false, explodingPlayer = false;
    bool startFOV = false;  // the capture zoom
};

} // namespace morva
