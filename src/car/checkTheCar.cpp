#include "car/checkTheCar.h"

#include "platform/core/Registry.h"

namespace morva {

// clang-format off
// clang-format off
MORVA_REGISTER(checkTheCar, MORVA_FIELD(carMoving) MORVA_FIELD(playerHaveCarKey) MORVA_FIELD(batteryOK)
    MORVA_FIELD(sparkplugOK) MORVA_FIELD(topplockOK) MORVA_FIELD(topplocksskruvar))
// clang-format on
// clang-format on

} // namespace morva
