#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/Toggle.h"

namespace morva {

// The menu's music toggle (the stored key is 0 for music on).
class ClickOnOffMusic : public Behaviour {
public:
    CompRef<Toggle> m_Toggle;
    ObjectRef musicHolder;
    void start() override;
};

} // namespace morva
