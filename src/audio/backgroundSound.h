#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// An ambience layer whose full volume is 0.1: it fades its own source up or
// down at 0.3 per second on request; a fade-up request wins over a fade-down.
class backgroundSound : public Behaviour {
public:
    bool fadeUp = false;
    bool fadeDown = false;
    AudioClip knappLjud;
    void update() override;
    void buttonClick();
};

} // namespace morva
