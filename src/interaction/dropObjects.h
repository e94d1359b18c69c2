#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The drop button: puts the held item down in front of the player.
class dropObjects : public Behaviour {
public:
    ObjectRef gameController;
    void start() override;
};

} // namespace morva
