/*
 * Registers the winch's handle flag under its own name as a field.
 */
#include "world/playerVevar.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(playerVevar, MORVA_FIELD(vevInPlace))

} // namespace morva
