#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The first-run consent screen: either answer stores that it was answered
// and brings the menu buttons back.
class CheckingGDPR : public Behaviour {
public:
    ObjectRef GDPRmenu;
    ObjectRef menuButtons;
    void AcceptGdprButton();
    void RejectGdprButton();
};

} // namespace morva
