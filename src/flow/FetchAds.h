#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The way back to the menu from the house, on the game controller: every
// game over and the car's ending leave through it.
class FetchAds : public Behaviour {
public:
    ObjectRef blackScreen, optionMenu, morva;

    // Black screen up, the options and Morva gone, then the menu.
    void toMainMenu();
    void readyToMainMenu();
};

} // namespace morva
