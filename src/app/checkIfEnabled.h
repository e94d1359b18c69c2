#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Refreshes the texture Play button when its menu comes back on screen.
class checkIfEnabled : public Behaviour {
public:
    ObjectRef Menu;
    ObjectRef playButton;
    void start() override;
    void update() override;

private:
    bool wasActive_ = false;
};

} // namespace morva
