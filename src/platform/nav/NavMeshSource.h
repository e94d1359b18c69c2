#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace morva {

// Walkable geometry that has no collider: a box in the object's local space
// that only the navigation build sees.
class NavMeshSource : public Component {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    void worldTriangles(std::vector<Vec3>& out) const;
};

} // namespace morva
