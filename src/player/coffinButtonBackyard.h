#pragma once
#include "player/coffinButton.h"

namespace morva {

// The hide button of the coffin in the backyard.
class coffinButtonBackyard : public coffinButton {
protected:
    void setPlaceFlags(EnemyAIMorva& her, bool hidden) override;
};

} // namespace morva
