#pragma once
#include "player/bedButton.h"

namespace morva {

// The hide button of bed 3.
class bedButton3 : public bedButton {
protected:
    float leaveYaw() const override { return -90; }
    void setBedFlag(EnemyAIMorva& her, bool hidden) override;
};

} // namespace morva
