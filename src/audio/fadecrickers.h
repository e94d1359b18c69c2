#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Sequence.h"

namespace morva {

// Crickets outside: silent for the first 7 s, then creeping in.
class fadecrickers : public Behaviour {
public:
    bool startFade = false;
    void start() override;
    void update() override;

private:
    Sequence delay();
};

} // namespace morva
