#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Music that starts with its scene; callers nudge its volume each frame.
class PlayMusic : public Behaviour {
public:
    void start() override;
    void fadeUp();
    void fadeDown();
    void stopAudio();
};

} // namespace morva
