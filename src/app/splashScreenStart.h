#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// The start-up scene: its sound, the logo, then the main menu after ~10 s.
class splashScreenStart : public Behaviour {
public:
    AudioClip sound;
    AudioClip sound2;
    void start() override;

private:
    Sequence run();
};

} // namespace morva
