/*
 * Turns stored tile layers into a live Detour mesh, answers position, path and ray queries on it,
 * and recuts it as obstacles come and go. create fills a tile cache with the layers and has it
 * build the mesh tiles. Adding or removing an obstacle only queues a request and sets pending_;
 * the mesh itself changes when update runs. Each query makes a filter from its area mask and first
 * finds the polygon nearest to the given point.
 */
#include "platform/nav/TiledNavMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/TileCacheParts.h"

namespace morva {

namespace {

// Sizes arrays on the stack: 2048 references of 4 bytes take 8 KB per query.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 4096;
// The first, small box looked in for the polygon under a point.
constexpr float kNearHalfWidth = 0.5f;
constexpr float kNearHalfHeight = 1.0f;

// Rounds up to a power of two by filling all bits below the highest one of v - 1: 5 becomes 4,
// then 7, then 8. The subtraction keeps 8 at 8, and 0 gives 1.
unsigned int nextPow2(unsigned int v) {
    v = v ? v - 1 : 0;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}
// Rounds down, so it is exact for the powers of two that nextPow2 returns: 1024 gives 10. Zero
// gives 0.
unsigned int ilog2(unsigned int v) {
    unsigned int r = 0;
    while (v >>= 1) ++r;
    return r;
}

} // namespace

// Includes height differences. Fewer than two corners give 0.
float NavMeshPath::length() const {
    float d = 0;
    for (size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
    return d;
}

// Keeps the low 16 bits, one per area: a mask of 5 allows areas 0 and 2, kNavAllAreas (-1) becomes
// 0xffff, and 0 matches nothing.
void TiledNavMesh::setupFilter(dtQueryFilter& f, int areaMask) {
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
}

// Throws NavBuildError on any failure; the unique_ptr then runs the destructor, which frees what
// was allocated so far.
std::unique_ptr<TiledNavMesh> TiledNavMesh::create(const NavTileLayers& in) {
    const NavBuildParams& p = in.params;
    // Written as !(x > 0) so that NaN is refused as well.
    if (p.tilesX <= 0 || p.tilesZ <= 0 || p.tileSize <= 0 || !(p.cellSize > 0) || !(p.cellHeight > 0))
        throw NavBuildError("navigation grid parameters are invalid");
    std::unique_ptr<TiledNavMesh> m(new TiledNavMesh());
    m->params_ = p;
    m->layerCount_ = static_cast<int>(in.layers.size());
    m->parts_ = std::make_unique<TileCacheParts>();

    // Detour packs salt, tile and polygon numbers into one 32-bit reference. Tile and polygon
    // share 22 bits here, which leaves the 10 salt bits that Detour requires at least.
    const unsigned int tiles = nextPow2(static_cast<unsigned int>(std::max<size_t>(1, in.layers.size())));
    const unsigned int tileBits = ilog2(tiles);
    if (tileBits > 14)
        throw NavBuildError("the walkable area needs " + std::to_string(in.layers.size()) +
                            " tile layers (at most 16384): raise tileSize or cellSize");

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, p.origin);
    tcp.cs = p.cellSize;
    tcp.ch = p.cellHeight;
    tcp.width = p.tileSize;
    tcp.height = p.tileSize;
    tcp.walkableHeight = p.walkableHeight;
    tcp.walkableRadius = p.walkableRadius;
    tcp.walkableClimb = p.walkableClimb;
    tcp.maxSimplificationError = p.maxSimplificationError;
    tcp.maxTiles = static_cast<int>(tiles);
    tcp.maxObstacles = std::max(1, p.maxObstacles);

    m->tileCache_ = dtAllocTileCache();
    if (!m->tileCache_ ||
        dtStatusFailed(m->tileCache_->init(&tcp, &m->parts_->alloc, &m->parts_->compressor, &m->parts_->process)))
        throw NavBuildError("could not set up the navigation tile cache");

    dtNavMeshParams nmp{};
    dtVcopy(nmp.orig, p.origin);
    nmp.tileWidth = static_cast<float>(p.tileSize) * p.cellSize;
    nmp.tileHeight = static_cast<float>(p.tileSize) * p.cellSize;
    nmp.maxTiles = static_cast<int>(tiles);
    // More tiles leave fewer polygons for each: 600 layers round up to 1024 tiles, or 10 bits,
    // which leaves 12 bits or 4096 polygons per tile. At the limit of 14 bits it is 256.
    nmp.maxPolys = 1 << (22 - tileBits);
    m->navMesh_ = dtAllocNavMesh();
    if (!m->navMesh_ || dtStatusFailed(m->navMesh_->init(&nmp)))
        throw NavBuildError("could not set up the navigation mesh");

    for (const auto& layer : in.layers) {
        // addTile reads the header straight from the data, so a shorter layer would be read past
        // its end.
        if (layer.size() < sizeof(dtTileCacheLayerHeader)) throw NavBuildError("a navigation tile layer is truncated");
        // Each layer is copied because the cache takes ownership of the block and frees it with
        // Detour's allocator; the caller's layers stay unchanged and can be used again.
        auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
        if (!data) throw NavBuildError("out of memory for navigation tiles");
        std::memcpy(data, layer.data(), layer.size());
        dtCompressedTileRef ref = 0;
        const dtStatus st =
            m->tileCache_->addTile(data, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, &ref);
        if (dtStatusFailed(st)) {
            // A refused block was not taken over by the cache, so it is still ours to free.
            dtFree(data);
            throw NavBuildError("a navigation tile layer was refused (damaged or duplicated)");
        }
    }
    // Needs all layers to be in the cache. One call builds every floor at that grid position, and
    // a position without layers succeeds with nothing built.
    for (int z = 0; z < p.tilesZ; ++z)
        for (int x = 0; x < p.tilesX; ++x)
            if (dtStatusFailed(m->tileCache_->buildNavMeshTilesAt(x, z, m->navMesh_)))
                throw NavBuildError("a navigation tile could not be built");

    m->query_ = dtAllocNavMeshQuery();
    if (!m->query_ || dtStatusFailed(m->query_->init(m->navMesh_, kQueryNodes)))
        throw NavBuildError("could not set up navigation queries");
    return m;
}

// The query and the cache go before the mesh they work on. The cache also points into parts_,
// which as a member is destroyed only after this body.
TiledNavMesh::~TiledNavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeTileCache(tileCache_);
    dtFreeNavMesh(navMesh_);
}

int TiledNavMesh::polygonCount() const {
    int n = 0;
    // The const pointer selects the public overload of getTile. Slots not in use have no header
    // and are skipped.
    const dtNavMesh* nm = navMesh_;
    for (int i = 0; i < nm->getMaxTiles(); ++i) {
        const dtMeshTile* t = nm->getTile(i);
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

std::optional<Vec3> TiledNavMesh::samplePosition(const Vec3& point, float maxDistance, int areaMask) const {
    // Refuses negative distances and NaN; 0 is allowed.
    if (!(maxDistance >= 0)) return std::nullopt;
    dtQueryFilter filter;
    setupFilter(filter, areaMask);
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // The search can succeed without finding a polygon, which shows only as a ref of 0.
    if (dtStatusFailed(query_->findNearestPoly(glm::value_ptr(point), ext, &filter, &ref, nearest)) || !ref)
        return std::nullopt;
    const Vec3 out(nearest[0], nearest[1], nearest[2]);
    // The search covers a box, whose corners lie farther away than maxDistance: with a distance of
    // 1, a point 0.9 off in both x and z is about 1.27 away and is refused.
    if (glm::distance(out, point) > maxDistance) return std::nullopt;
    return out;
}

// Both ends are first moved onto the mesh, then a corridor of polygons is found and pulled tight
// into corners. out.clear sets the status to Invalid, which is what each early return hands back.
NavMeshPathStatus TiledNavMesh::findPath(const Vec3& a, const Vec3& b, NavMeshPath& out, int areaMask) const {
    out.clear();
    dtQueryFilter filter;
    setupFilter(filter, areaMask);
    float start[3], end[3];
    const dtPolyRef startRef = nearestPoly(glm::value_ptr(a), filter, start);
    const dtPolyRef endRef = nearestPoly(glm::value_ptr(b), filter, end);
    if (!startRef || !endRef) return out.status;

    dtPolyRef polys[kMaxPathPolys];
    bool partial = false;
    const int npolys = findCorridor(startRef, endRef, start, end, filter, polys, kMaxPathPolys, partial);
    if (npolys == 0) return out.status;
    // Also catches a corridor that ended early because the polygon buffer was full.
    partial = partial || polys[npolys - 1] != endRef;
    // The goal lies outside the corridor, so the path ends at the point of the last polygon
    // closest to it.
    if (partial) query_->closestPointOnPoly(polys[npolys - 1], end, end, nullptr);

    float corners[kMaxCorners * 3];
    int ncorners = 0;
    if (dtStatusFailed(
            query_->findStraightPath(start, end, polys, npolys, corners, nullptr, nullptr, &ncorners, kMaxCorners)))
        return out.status;
    out.corners.reserve(static_cast<size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i) out.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    out.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return out.status;
}

uint32_t TiledNavMesh::nearestPoly(const float* p, const dtQueryFilter& filter, float* nearest) const {
    // Most points asked about lie on the mesh: look in a small box first. What
    // is found there is the answer unless a polygon outside the box could be
    // nearer by Detour's measure, which no polygon can be once the find is
    // closer than the box's half size (less the climb allowance vertically).
    const float small[3] = {kNearHalfWidth, kNearHalfHeight, kNearHalfWidth};
    dtPolyRef ref = 0;
    bool over = false;
    if (dtStatusSucceed(query_->findNearestPoly(p, small, &filter, &ref, nearest, &over)) && ref) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        // The unchecked lookup is enough because the reference has just come from the query.
        navMesh_->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
        const float climb = tile->header->walkableClimb;
        const float dx = nearest[0] - p[0], dy = nearest[1] - p[1], dz = nearest[2] - p[2];
        float d = dx * dx + dy * dy + dz * dz;
        // For a point straight above or below a polygon, Detour measures only the height
        // difference beyond the climb, so d is worked out the same way here.
        if (over) {
            const float above = std::fabs(dy) - climb;
            d = above > 0 ? above * above : 0;
        }
        // With a climb of 0.4 the bound is 0.5, and a find 0.3 away (0.09 < 0.25) is accepted.
        // With a climb of 1 or more the bound is not positive and the wide search runs each time.
        const float bound = std::min(kNearHalfWidth, kNearHalfHeight - climb);
        if (bound > 0 && d < bound * bound) return ref;
    }
    const Vec3 ext = searchExtents();
    // Drops the find from the small box, so that a wide search without a result returns 0.
    ref = 0;
    query_->findNearestPoly(p, glm::value_ptr(ext), &filter, &ref, nearest);
    return ref;
}

// Returns the number of polygons, 0 on failure. A goal that cannot be reached is not a failure:
// the corridor then leads to the polygon closest to it and partial is set.
int TiledNavMesh::findCorridor(uint32_t startRef, uint32_t endRef, const float* startPos, const float* endPos,
                               const dtQueryFilter& filter, uint32_t* out, int maxOut, bool& partial) const {
    partial = false;
    if (maxOut <= 0) return 0;
    int n = 0;
    const dtStatus st = query_->findPath(startRef, endRef, startPos, endPos, &filter, out, &n, maxOut);
    if (dtStatusFailed(st)) return 0;
    partial = dtStatusDetail(st, DT_PARTIAL_RESULT);
    return n;
}

// The ray starts from the nearest point on the mesh, and distance is measured from there and not
// from a. With no polygon near a, it counts as stopped at a itself.
NavMeshRayHit TiledNavMesh::raycast(const Vec3& a, const Vec3& b, int areaMask) const {
    NavMeshRayHit hit;
    dtQueryFilter filter;
    setupFilter(filter, areaMask);
    float start[3];
    const dtPolyRef startRef = nearestPoly(glm::value_ptr(a), filter, start);
    if (!startRef) {
        hit.hit = true;
        hit.position = a;
        return hit;
    }
    float t = 0, normal[3] = {0, 0, 0};
    dtPolyRef visited[kMaxPathPolys];
    int nvisited = 0;
    const Vec3 s(start[0], start[1], start[2]);
    if (dtStatusFailed(query_->raycast(startRef, start, glm::value_ptr(b), &filter, &t, normal, visited, &nvisited,
                                       kMaxPathPolys))) {
        hit.hit = true;
        hit.position = s;
        return hit;
    }
    // Detour leaves t at a huge value when the ray reaches its end, so only values up to 1 are
    // hits.
    hit.hit = t <= 1.0f;
    const float tt = hit.hit ? t : 1.0f;
    Vec3 p = s + (b - s) * tt;
    // Put the point on the surface of the last polygon crossed.
    if (nvisited > 0) {
        float h = p.y;
        // The straight line between the ends ignores the ground's shape. When the height lookup
        // fails, the height on that line is kept.
        if (dtStatusSucceed(query_->getPolyHeight(visited[nvisited - 1], glm::value_ptr(p), &h))) p.y = h;
    }
    hit.position = p;
    hit.normal = Vec3(normal[0], normal[1], normal[2]);
    hit.distance = glm::length(Vec2(p.x - s.x, p.z - s.z));
    return hit;
}

// Returns 0 when the cache refuses, for example because its request queue is full or no obstacle
// slot is free. The cut shows in the mesh only after update.
uint32_t TiledNavMesh::addCylinder(const Vec3& bottomCenter, float radius, float height) {
    dtObstacleRef ref = 0;
    if (dtStatusFailed(tileCache_->addObstacle(glm::value_ptr(bottomCenter), radius, height, &ref))) return 0;
    pending_ = true;
    return ref;
}

uint32_t TiledNavMesh::addBox(const Vec3& bmin, const Vec3& bmax) {
    dtObstacleRef ref = 0;
    if (dtStatusFailed(tileCache_->addBoxObstacle(glm::value_ptr(bmin), glm::value_ptr(bmax), &ref))) return 0;
    pending_ = true;
    return ref;
}

uint32_t TiledNavMesh::addOrientedBox(const Vec3& center, const Vec3& halfExtents, float yawRadians) {
    dtObstacleRef ref = 0;
    if (dtStatusFailed(
            tileCache_->addBoxObstacle(glm::value_ptr(center), glm::value_ptr(halfExtents), yawRadians, &ref)))
        return 0;
    pending_ = true;
    return ref;
}

bool TiledNavMesh::removeObstacle(uint32_t id) {
    // An id of 0 means nothing was cut, so there is nothing to do and it counts as success.
    if (!id) return true;
    if (dtStatusFailed(tileCache_->removeObstacle(id))) return false;
    pending_ = true;
    return true;
}

// Returns true once no obstacle request or tile is left. Otherwise pending_ stays set and the next
// call goes on where this one stopped.
bool TiledNavMesh::update(int maxTileBuilds) {
    if (!pending_) return true;
    bool upToDate = false;
    for (int i = 0; i < maxTileBuilds && !upToDate; ++i)
        // Each call first takes the queued obstacle requests, then rebuilds one tile.
        tileCache_->update(0, navMesh_, &upToDate);
    // Raised after partial progress too, since some tiles may already have changed. A call with
    // nothing pending returns earlier and leaves it alone.
    ++revision_;
    if (upToDate) pending_ = false;
    return upToDate;
}

} // namespace morva
