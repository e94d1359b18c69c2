#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Shows the advertising consent screen on the first run, the menu otherwise.
class StartTheApp : public Behaviour {
public:
    ObjectRef GDPRmenu;
    ObjectRef menuButtons;
    void start() override;
};

} // namespace morva
