#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Closes the options (texture button, acts when a touch begins on it).
class ClickCloseButton : public Behaviour {
public:
    ObjectRef OptionsMenu, MenuButtons, ljudHolder;
    void update() override;
};

} // namespace morva
