/*
 * Registers the block's flag under its own name as a field.
 */
#include "world/giljotinTrigger.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER(giljotinTrigger, MORVA_FIELD(meloninPlace))

} // namespace morva
