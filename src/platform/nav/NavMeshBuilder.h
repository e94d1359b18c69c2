#pragma once
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavSettings.h"
#include "platform/nav/NavTileLayers.h"
#include "platform/nav/TiledNavMesh.h"

namespace morva {

// Turns triangles into a walkable area: voxelises each tile, keeps what the
// agent fits on, and stores one tile-cache layer per floor of each tile.
class NavMeshBuilder {
public:
    // Empty geometry gives no layers (and tilesX = tilesZ = 0). Throws NavBuildError.
    static NavTileLayers buildLayers(const NavGeometry& geometry, const NavSettings& settings);
    // Convenience: every triangle is plain floor (area 0). Null for empty geometry.
    static std::unique_ptr<TiledNavMesh> build(const std::vector<Vec3>& triangles, const NavSettings& settings);
    static std::unique_ptr<TiledNavMesh> build(const NavGeometry& geometry, const NavSettings& settings);
};

} // namespace morva
