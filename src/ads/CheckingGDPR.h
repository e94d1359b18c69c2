#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The first-run consent screen: either answer stores that it was answered
// (`GDPRoption` = 1) and the answer itself (`adsPersonalised` 1 or 0), tells
// the ads manager, and brings the menu buttons back.
class CheckingGDPR : public Behaviour {
public:
    ObjectRef GDPRmenu;
    ObjectRef menuButtons;
    ObjectRef currentAnswerText; // optional Text: the answer given so far, when asked again
    void onEnable() override;
    void AcceptGdprButton();
    void RejectGdprButton();

private:
    void answer(bool personalised);
};

} // namespace morva
