#include "ads/CrossPromotion.h"

#include "platform/core/Registry.h"

namespace morva {

void CrossPromotion::showCrossPromotionNow() { ++showRequests; }

MORVA_REGISTER(CrossPromotion, MORVA_FIELD(showRequests) MORVA_OP(showCrossPromotionNow))

} // namespace morva
