#include "platform/nav/NavMeshSource.h"

#include "platform/core/Registry.h"
#include "platform/nav/NavGeometry.h"

namespace morva {

void NavMeshSource::worldTriangles(std::vector<Vec3>& out) const {
    NavGeometry g;
    g.addBox(transform().localToWorld(), center, size, 0);
    out.insert(out.end(), g.vertices.begin(), g.vertices.end());
}

// clang-format off
// clang-format off
MORVA_REGISTER(NavMeshSource, MORVA_FIELD(center) MORVA_FIELD(size))
// clang-format on
// clang-format on

} // namespace morva
