#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"

namespace morva {

// The second Continue: shows the loading screen; the scene loads the house.
class ClickContinueButton2 : public Behaviour {
public:
    ObjectRef LoadingScreen, allButtons, optionBackground, ljudHolder;
    CompRef<Button> btn1;
    void start() override;
    void onClick();
};

} // namespace morva
