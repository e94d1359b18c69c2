#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Holds the look sensitivity across scene loads (0 stored means 150).
class saveSensitivityData : public Behaviour {
public:
    float sliderValue = 150;
    void awake() override;
};

} // namespace morva
