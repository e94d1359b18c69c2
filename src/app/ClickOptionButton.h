#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The options texture button: it moves in while a finger is on it, clicks
// on the first press, and opens the options when the finger lifts.
class ClickOptionButton : public Behaviour {
public:
    ObjectRef ljudHolder;
    bool buttonPressed = false;
    bool buttonsounds = false;
    ObjectRef OptionsMenu, MenuButtons;
    void update() override;
};

} // namespace morva
