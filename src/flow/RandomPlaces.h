#pragma once
#include <vector>

#include "platform/core/ObjectRef.h"

namespace morva {

class Engine;

// Draws n uniformly from 1..places.size(), shows place n and leaves the
// others as they are (hidden in the scene). Returns n.
int showRandomPlace(Engine& engine, const std::vector<ObjectRef>& places);

} // namespace morva
