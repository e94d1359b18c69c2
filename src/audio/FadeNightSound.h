#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The night ambience: creeps in from silence when the game starts, and the
// night triggers raise it to 0.4 or lower it to 0.15; a lowering wins.
class FadeNightSound : public Behaviour {
public:
    bool gameStart = false;
    bool soundHigh = false;
    bool soundLow = false;
    void start() override;
    void update() override;
    void fadeUp();
    void fadeDown();
    void stopAudio();
};

} // namespace morva
