#pragma once
#include "player/bedButton.h"

namespace morva {

// The hide button of bed 2.
class bedButton2 : public bedButton {
protected:
    float leaveYaw() const override { return 0; }
    void setBedFlag(EnemyAIMorva& her, bool hidden) override;
};

} // namespace morva
