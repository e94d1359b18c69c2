#include "ads/CheckingGDPRoption.h"

#include "platform/core/Registry.h"

namespace morva {

// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(CheckingGDPRoption, CheckingGDPR)
// clang-format on
// clang-format on

} // namespace morva
