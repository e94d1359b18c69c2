#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Starts the ending's music on its own source when asked.
class playEndMusic : public Behaviour {
public:
    void play();
};

} // namespace morva
