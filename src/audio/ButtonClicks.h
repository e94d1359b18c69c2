#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// Menu click and trap sounds as one-shots on the holder's source.
class ButtonClicks : public Behaviour {
public:
    AudioClip buttonclick;
    AudioClip bearTrap;
    void clickButton();
    void beartrap();
};

} // namespace morva
