#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Back from the difficulty screen to the menu (texture button).
class ClickBackButton : public Behaviour {
public:
    ObjectRef Menu, difficultyMenu, ljudHolder;
    void update() override;
};

} // namespace morva
