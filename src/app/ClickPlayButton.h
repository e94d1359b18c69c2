#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"

namespace morva {

// Play: opens the difficulty screen, once.
class ClickPlayButton : public Behaviour {
public:
    ObjectRef allButtons, ljudHolder, OptionButtons, Menubackground, optionbackground;
    bool buttonPressed = false;
    CompRef<Button> btn1;
    void start() override;
    void onClick();
};

} // namespace morva
