#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The house music: plays while `playMusic` holds; while Morva hunts
// (`momHunting`, set by the hunt music) it dips to silence and comes back to 0.3.
class fadeMusic : public Behaviour {
public:
    bool playMusic = false;
    bool musicOn = false;
    bool momHunting = false;
    bool stopFade = false;
    void update() override;
};

} // namespace morva
