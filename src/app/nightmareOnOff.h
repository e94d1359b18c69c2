#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/Toggle.h"

namespace morva {

// The nightmare-mode toggle and its warning text.
class nightmareOnOff : public Behaviour {
public:
    CompRef<Toggle> m_Toggle;
    ObjectRef extraScaryText;
    void start() override;
    void update() override;

private:
    void mirror();
};

} // namespace morva
