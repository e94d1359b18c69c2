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

// Hands the stored readout choice to the renderer.
void applyFrameTimeSetting(Engine& engine);

} // namespace morva
