#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace morva {

// In nightmare mode, swaps its renderer's main texture for a bloodier one.
class changeTextureNightmare : public Behaviour {
public:
    std::string nightmareTexture;
    void start() override;
};

} // namespace morva
