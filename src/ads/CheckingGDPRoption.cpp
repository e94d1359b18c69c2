#include "ads/CheckingGDPRoption.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER_DERIVED(CheckingGDPRoption, CheckingGDPR)

} // namespace morva
