#include "car/checkTheCar.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(checkTheCar, MORVA_FIELD(carMoving) MORVA_FIELD(playerHaveCarKey))

} // namespace morva
