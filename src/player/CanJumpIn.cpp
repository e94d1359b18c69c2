#include "player/CanJumpIn.h"

#include "platform/core/Registry.h"
#include "world/openDoors.h"

namespace morva {

bool& CanJumpIn::flag(openDoors& button) const { return button.canJumpIn; }

// clang-format off
MORVA_REGISTER_DERIVED(CanJumpIn, CanJumpOut)
// clang-format on

} // namespace morva
