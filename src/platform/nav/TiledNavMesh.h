#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavTileLayers.h"
#include "platform/nav/NavTypes.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtQueryFilter;

namespace morva {

struct TileCacheParts;

// A live walkable area: the tile cache holding every tile's layers, the
// navigation mesh built from them (and rebuilt tile by tile when obstacles
// change) and one query object. Positions are world space.
class TiledNavMesh {
public:
    // Throws NavBuildError when the layers do not make a valid mesh.
    static std::unique_ptr<TiledNavMesh> create(const NavTileLayers& layers);
    ~TiledNavMesh();
    TiledNavMesh(const TiledNavMesh&) = delete;
    TiledNavMesh& operator=(const TiledNavMesh&) = delete;

    const NavBuildParams& params() const { return params_; }
    int tileLayerCount() const { return layerCount_; }
    int polygonCount() const;

    // ---- queries ----------------------------------------------------------
    // Nearest point of the mesh within maxDistance of point, on the areas in
    // areaMask; nothing when there is none.
    std::optional<Vec3> samplePosition(const Vec3& point, float maxDistance, int areaMask = kNavAllAreas) const;
    // Corners from a to b. Ends are first moved onto the mesh (within
    // searchExtents); an unreachable b gives a partial path to the nearest
    // reachable point, an end off the mesh an invalid one.
    NavMeshPathStatus findPath(const Vec3& a, const Vec3& b, NavMeshPath& out, int areaMask = kNavAllAreas) const;
    // Walks a straight line over the mesh from a towards b.
    NavMeshRayHit raycast(const Vec3& a, const Vec3& b, int areaMask = kNavAllAreas) const;

    // ---- obstacles (carving) ---------------------------------------------
    // Each returns an obstacle id, or 0 when the cache cannot take it now
    // (request queue full: call update and retry) or at all (too many).
    uint32_t addCylinder(const Vec3& bottomCenter, float radius, float height);
    uint32_t addBox(const Vec3& bmin, const Vec3& bmax);
    uint32_t addOrientedBox(const Vec3& center, const Vec3& halfExtents, float yawRadians);
    bool removeObstacle(uint32_t id);
    // Rebuilds tiles touched by obstacle changes, at most maxTileBuilds of
    // them. True when nothing is left to do.
    bool update(int maxTileBuilds);
    void updateAll() {
        while (!update(64)) {}
    }
    bool upToDate() const { return !pending_; }
    // Bumped whenever a tile was rebuilt: polygon ids in it changed.
    uint64_t revision() const { return revision_; }

    // ---- for agents ---------------------------------------------------------
    // Polygon corridor from startRef to endRef (ids of this mesh): Detour's
    // A* search over the polygons. Returns the polygon count, 0 when either id
    // is unknown; partial when the end cannot be reached (the corridor then
    // ends nearest to it).
    int findCorridor(uint32_t startRef, uint32_t endRef, const float* startPos, const float* endPos,
                     const dtQueryFilter& filter, uint32_t* out, int maxOut, bool& partial) const;
    // The polygon nearest to point within searchExtents (Detour's rule), and
    // the nearest point on it; 0 when there is none.
    uint32_t nearestPoly(const float* point, const dtQueryFilter& filter, float* nearest) const;
    dtNavMesh* navMesh() const { return navMesh_; }
    dtNavMeshQuery* query() const { return query_; }
    // Extents used to find the mesh under a point (agents, path ends).
    static Vec3 searchExtents() { return {2.0f, 2.0f, 2.0f}; }
    static void setupFilter(dtQueryFilter& f, int areaMask);

private:
    TiledNavMesh() = default;
    NavBuildParams params_;
    int layerCount_ = 0;
    std::unique_ptr<TileCacheParts> parts_;
    dtTileCache* tileCache_ = nullptr;
    dtNavMesh* navMesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    uint64_t revision_ = 0;
    bool pending_ = false;
};

} // namespace morva
