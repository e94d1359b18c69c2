#include "car/checkTheCar.h"

#include "platform/core/Registry.h"

namespace morva {

// clang-format off
// clang-format off
MORVA_REGISTER(checkTheCar, MORVA_FIELD(carMoving) MORVA_FIELD(playerHaveCarKey))
// clang-format on
// clang-format on

} // namespace morva
