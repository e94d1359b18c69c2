#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// The menu's sound holder: makes sure time runs and sound is on when the
// menu opens, and clicks.
class soundEffectsMenu : public Behaviour {
public:
    AudioClip knappLjud;
    void start() override;
    void buttonClick();
};

} // namespace morva
