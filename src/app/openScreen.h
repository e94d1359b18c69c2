#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A button that swaps one screen for another (the options' brightness
// screen and back): one screen takes input at a time.
class openScreen : public Behaviour {
public:
    ObjectRef open;
    ObjectRef close;
    void onClick();
};

} // namespace morva
