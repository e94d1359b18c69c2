#include "flow/playerCaughtUnderBed.h"

#include "platform/core/Registry.h"

namespace morva {

Sequence playerCaughtUnderBed::EndDayUnderBed() { co_return; }

MORVA_REGISTER(playerCaughtUnderBed, MORVA_OP(EndDayUnderBed))

} // namespace morva
