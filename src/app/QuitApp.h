#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Quit (texture button).
class QuitApp : public Behaviour {
public:
    ObjectRef Menu, difficultyMenu, ljudHolder;
    void update() override;
};

} // namespace morva
