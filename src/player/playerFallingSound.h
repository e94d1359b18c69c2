#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// Wind rushing past while the player falls: in quickly, out quickly on landing.
class playerFallingSound : public Behaviour {
public:
    AudioClip fallWindSound;
    bool soundPlaying = false;
    bool fadingSound = false;
    void update() override;
    void playerFalling();
    void playerFallingNot();
};

} // namespace morva
