#include "ads/CrossPromotion.h"

#include "platform/core/Registry.h"

namespace morva {

void CrossPromotion::showCrossPromotionNow() { ++showRequests; }

// clang-format off
// clang-format off
MORVA_REGISTER(CrossPromotion, MORVA_FIELD(showRequests) MORVA_OP(showCrossPromotionNow))
// clang-format on
// clang-format on

} // namespace morva
