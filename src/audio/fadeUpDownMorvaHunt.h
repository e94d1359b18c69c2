#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The chase music: Morva holds `startFade` while she hunts; her smack cuts it
// off fast, a capture or her death lets it die away slowly.
class fadeUpDownMorvaHunt : public Behaviour {
public:
    bool playerCaught = false;
    bool morvaSmackPlayer = false;
    bool morvaDead = false;
    bool startFade = false;
    bool musicOn = false;
    bool startMusic = false;
    bool stopMusic = false;
    void update() override;
};

} // namespace morva
