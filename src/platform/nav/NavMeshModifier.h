#pragma once
#include "platform/core/Component.h"
#include "platform/nav/NavTypes.h"

namespace morva {

// Changes how an object's geometry (and its children's) enters the walkable
// area built at scene load: left out entirely, or given an area type.
class NavMeshModifier : public Component {
public:
    bool ignoreFromBuild = false;
    int area = 0; // 0..15, or kNavNotWalkable (-1): blocks but is not walked on
    bool applyToChildren = true;
};

} // namespace morva
