#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace morva {

// World-space triangles the walkable area is built from, each with its area
// type (0..15, or kNavNotWalkable for surfaces that only block).
struct NavGeometry {
    std::vector<Vec3> vertices; // three per triangle
    std::vector<int8_t> areas;  // one per triangle
    // Runs of triangles (first, count) that close a convex solid: a box, a
    // ball, a capsule. The voxeliser fills their inside, so the floor under a
    // tall cupboard is not taken for a room of its own.
    std::vector<std::pair<uint32_t, uint32_t>> solids;

    size_t triangleCount() const { return areas.size(); }
    bool empty() const { return areas.empty(); }
    // tris holds three vertices per triangle; a trailing partial triangle is ignored.
    void addTriangles(const std::vector<Vec3>& tris, int area);
    // The same for the closed surface of a convex solid.
    void addSolid(const std::vector<Vec3>& tris, int area);
    // A solid box of the given full size around center, both in the local space of toWorld.
    void addBox(const Mat4& toWorld, const Vec3& center, const Vec3& size, int area);
};

} // namespace morva
