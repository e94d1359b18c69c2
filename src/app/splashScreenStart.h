#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// The start-up scene: its sound, the logo, then the main menu after ~10 s.
// The first start plays it whole; from the second on (`splashSeen` = 1) a
// tap, click or key goes straight to the menu.
class splashScreenStart : public Behaviour {
public:
    AudioClip sound;
    AudioClip sound2;
    bool skippable = false;
    void start() override;
    void update() override;

private:
    Sequence run();
    bool leaving_ = false;
};

} // namespace morva
