#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/Toggle.h"

namespace morva {

// Shows the stored level's description; on Extreme forces the darker and
// extra-lock toggles on and greys them out.
class DiffEasyTextCheck : public Behaviour {
public:
    ObjectRef diffEasyText, diffHardText, diffNormalText, diffExtremeText, diffPractiseText;
    CompRef<Toggle> darkerToggle, extraLockToggle;
    void start() override;
    void update() override;

private:
    void lockToggles(bool extreme);
};

} // namespace morva
