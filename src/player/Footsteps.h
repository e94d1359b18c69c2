#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// The player's footsteps and head-bob: the stick starts and stops the bob,
// and each footfall of the bob clip (its "step" event) plays a step for the
// floor underfoot. The day cycle sets the day flags, which choose the bob.
class Footsteps : public Behaviour {
public:
    std::vector<AudioClip> footstepConcrete;
    std::vector<AudioClip> footstepConcreteSticky;
    std::vector<AudioClip> footstepGrus;
    std::vector<AudioClip> footstepWater;
    bool isWalking = true;
    bool walkGrus = false;
    bool walkWater = false;
    ObjectRef headBob;
    bool day2 = false;
    bool day3 = false;

    void walk();
    void stopwalk();
    void step();
};

// The head-bob clip of the day.
const char* headBobClip(bool day2, bool day3);

} // namespace morva
