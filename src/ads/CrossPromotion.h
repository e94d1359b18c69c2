#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The cross-promotion panel of the menu. Its document download comes with
// the rate prompt; until then asking to show it shows nothing.
class CrossPromotion : public Behaviour {
public:
    int showRequests = 0;
    void showCrossPromotionNow();
};

} // namespace morva
