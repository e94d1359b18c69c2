#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace morva {

// Walkable area types 0..15. Each is one bit of an area mask, so a query can
// be limited to some of them (bit n = area n). Area 0 is plain floor.
inline constexpr int kNavAreaCount = 16;
inline constexpr int kNavAllAreas = -1;
// An area value that still blocks (it is rasterised) but is never walked on.
inline constexpr int kNavNotWalkable = -1;

inline constexpr bool navAreaValid(int area) { return area >= 0 && area < kNavAreaCount; }

enum class NavMeshPathStatus { Complete, Partial, Invalid };

// A path as the corners an agent walks through, from start to end.
struct NavMeshPath {
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;

    void clear() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
    float length() const;
};

// Where a walkability ray along the mesh stopped.
struct NavMeshRayHit {
    bool hit = false; // false: the ray reached its end on the mesh
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 0, 0}; // of the edge that stopped it, when hit
    float distance = 0;   // from the start, horizontally along the ray
};

} // namespace morva
