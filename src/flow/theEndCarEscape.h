#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The end of the drive out: shown when the car leaves the property, it lets
// the hunt music go, shows the end text and goes back to the menu.
class theEndCarEscape : public Behaviour {
public:
    ObjectRef GameController, theEndText, MorvaHuntMusicHolder;
    float time = 2, time2 = 6; // seconds before the text, and with it

    void start() override;

private:
    Sequence run();
};

} // namespace morva
