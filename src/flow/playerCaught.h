#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Sequence.h"

namespace morva {

// The capture watch on the player. For now the requests Morva's capture
// writes; the capture sequence and the end of the day read them. The fall
// death is counted until its sequence comes with the day's end.
class playerCaught : public Behaviour {
public:
    bool morvaTakePlayer = false, spiderBitePlayer = false, explodingPlayer = false;
    bool startFOV = false; // the capture zoom
    int fallingDeadRuns = 0;
    Sequence fallingDead();
};

} // namespace morva
