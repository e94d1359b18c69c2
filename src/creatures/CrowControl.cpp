/*
 * Registers CrowControl with its one field, the flag CrowStartEat.
 */
#include "creatures/CrowControl.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(CrowControl, MORVA_FIELD(CrowStartEat))

} // namespace morva
