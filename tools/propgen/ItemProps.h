#pragma once
#include <vector>

#include "propgen/Props.h"

namespace morva::propgen {

// The carried items' shapes, at their real size in each item's own frame.
const std::vector<PropMesh>& itemMeshes();

} // namespace morva::propgen
