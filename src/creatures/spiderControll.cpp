/*
 * Registers spiderControll with its one field, the flag foodTime.
 */
#include "creatures/spiderControll.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(spiderControll, MORVA_FIELD(foodTime))

} // namespace morva
