#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/Toggle.h"

namespace morva {

// The options' toggle for the frame-time readout (`showFrameTime`, off by default).
class frameTimeOnOff : public Behaviour {
public:
    CompRef<Toggle> m_Toggle;
    void start() override;
};

} // namespace morva
