#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The teddy's music: Morva's behaviour holds `startFade` while the player
// carries the teddy; a capture (`playerCaught`) lets it die away slowly.
class fadeUpDownTeddyMusic : public Behaviour {
public:
    bool playerCaught = false;
    bool startFade = false;
    bool musicOn = false;
    bool startMusic = false;
    bool stopMusic = false;
    void update() override;
};

} // namespace morva
