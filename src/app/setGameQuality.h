#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// In the house: applies the stored quality with all its costs.
class setGameQuality : public Behaviour {
public:
    void start() override;
};

} // namespace morva
