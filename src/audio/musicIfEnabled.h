#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Starts the menu music on its own audio source when the scene opens, unless
// the player switched music off. The music toggle itself sits in the options
// screen, which is not set up until it is first opened.
class musicIfEnabled : public Behaviour {
public:
    void start() override;
};

} // namespace morva
