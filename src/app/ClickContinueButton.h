#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"

namespace morva {

// Continue on the difficulty screen: an ad between screens, then the house.
class ClickContinueButton : public Behaviour {
public:
    ObjectRef LoadingScreen, ljudHolder, button;
    CompRef<Button> btn1;
    bool buttonPressed = false; // while set the click does nothing (set by the scene)
    void start() override;
    void onClick();
};

} // namespace morva
