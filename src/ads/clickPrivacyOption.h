#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The options' button that opens the consent screen again, so the player can
// change the answer.
class clickPrivacyOption : public Behaviour {
public:
    ObjectRef GDPRmenu;
    ObjectRef menuButtons;
    void onClick();
};

} // namespace morva
