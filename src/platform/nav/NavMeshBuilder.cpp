/*
 * Voxelises world-space triangles with Recast and stores the walkable result as tile cache layers.
 * buildLayers() checks the geometry, lays a grid of tiles over its bounds and sorts triangles and
 * solids into the tiles they reach; buildTile() then takes one tile at a time through rasterising,
 * filling, filtering, eroding and splitting into layers. Tiles overlap by a border, so each sees
 * enough of its neighbours to match at the seam. build() wraps this and hands the layers to
 * TiledNavMesh. Bad geometry and failed Recast steps are thrown as NavBuildError.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <Recast.h>

#include "platform/nav/TileCacheParts.h"

namespace morva {

namespace {

// Frees Recast's work structures on every path out.
struct RecastScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcHeightfieldLayerSet* lset = nullptr;
    ~RecastScratch() {
        // Members not yet allocated when a step throws are still null, which Recast's free
        // functions accept.
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeHeightfieldLayerSet(lset);
    }
};

struct Grid {
    float bmin[3], bmax[3];
    float cs, ch;
    int tileSize, border;
    int tilesX, tilesZ;
    int walkableHeight, walkableClimb, walkableRadius; // voxels
    float slopeCos;
};

// Fills the inside of a closed convex solid: each column through it is solid
// from where the vertical line enters to where it leaves. The top keeps the
// area its triangles were given (spans ending together merge to the walkable one).
void fillSolid(rcContext& ctx, rcHeightfield& hf, const Vec3* tris, uint32_t count, int mergeClimb) {
    Vec3 lo(1e30f), hi(-1e30f);
    for (uint32_t i = 0; i < count * 3; ++i) {
        lo = glm::min(lo, tris[i]);
        hi = glm::max(hi, tris[i]);
    }
    const float ics = 1.0f / hf.cs, ich = 1.0f / hf.ch;
    if (hi.y < hf.bmin[1] || lo.y > hf.bmax[1]) return;
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - hf.bmin[0]) * ics)));
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((hi.x - hf.bmin[0]) * ics)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - hf.bmin[2]) * ics)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((hi.z - hf.bmin[2]) * ics)));
    const int top = static_cast<int>(std::floor((hf.bmax[1] - hf.bmin[1]) * ich));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const float px = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs;
            const float pz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs;
            float ymin = 1e30f, ymax = -1e30f;
            for (uint32_t t = 0; t < count; ++t) {
                const Vec3 &a = tris[t * 3], &b = tris[t * 3 + 1], &c = tris[t * 3 + 2];
                // Twice the signed area of the triangle seen from above. Dividing by it makes u
                // and v come out the same for either winding.
                const float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
                if (std::fabs(d) < 1e-9f) continue; // seen edge-on from above: a side face
                const float u = ((px - a.x) * (c.z - a.z) - (c.x - a.x) * (pz - a.z)) / d;
                const float v = ((b.x - a.x) * (pz - a.z) - (px - a.x) * (b.z - a.z)) / d;
                // The small margin keeps a column that falls exactly on an edge shared by two
                // triangles from slipping between them.
                if (u < -1e-5f || v < -1e-5f || u + v > 1.0f + 1e-5f) continue;
                const float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
                ymin = std::min(ymin, y);
                ymax = std::max(ymax, y);
            }
            // Skips a column that met no triangle, where ymin and ymax still hold their start
            // values, and one that only grazes the solid at a single height.
            if (!(ymax > ymin)) continue;
            // The bottom rounds down and the top up, with at least one voxel between: at a voxel
            // height of 0.1, 0.25 to 1.02 above the base becomes 2 to 11.
            const int smin = std::clamp(static_cast<int>(std::floor((ymin - hf.bmin[1]) * ich)), 0, top);
            const int smax = std::clamp(static_cast<int>(std::ceil((ymax - hf.bmin[1]) * ich)), smin + 1,
                                        std::min(top + 1, RC_SPAN_MAX_HEIGHT));
            if (smin >= smax) continue;
            if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                           RC_NULL_AREA, mergeClimb))
                throw NavBuildError("out of memory filling a solid of the walkable area");
        }
}

// Builds one tile and appends its layers to out. A tile may add none, or several where floors lie
// above one another. verts and areas hold just this tile's triangles, while solids holds indices
// into geom.solids.
void buildTile(const Grid& g, int tx, int tz, const std::vector<float>& verts, const std::vector<unsigned char>& areas,
               const NavGeometry& geom, const std::vector<uint32_t>& solids, PassThroughCompressor& comp,
               std::vector<std::vector<unsigned char>>& out) {
    rcContext ctx(false);
    RecastScratch s;
    // With 48 cells and a border of 7 the heightfield is 62 cells wide; the border is cut away
    // again when the layers are built.
    const int size = g.tileSize + g.border * 2;
    const float tw = static_cast<float>(g.tileSize) * g.cs;
    float bmin[3] = {g.bmin[0] + static_cast<float>(tx) * tw - static_cast<float>(g.border) * g.cs, g.bmin[1],
                     g.bmin[2] + static_cast<float>(tz) * tw - static_cast<float>(g.border) * g.cs};
    float bmax[3] = {g.bmin[0] + static_cast<float>(tx + 1) * tw + static_cast<float>(g.border) * g.cs, g.bmax[1],
                     g.bmin[2] + static_cast<float>(tz + 1) * tw + static_cast<float>(g.border) * g.cs};

    s.solid = rcAllocHeightfield();
    if (!s.solid || !rcCreateHeightfield(&ctx, *s.solid, size, size, bmin, bmax, g.cs, g.ch))
        throw NavBuildError("out of memory voxelising the walkable area");
    const int nt = static_cast<int>(areas.size());
    if (nt > 0 && !rcRasterizeTriangles(&ctx, verts.data(), areas.data(), nt, *s.solid, g.walkableClimb))
        throw NavBuildError("could not voxelise the walkable area");
    for (uint32_t si : solids) {
        const auto& [first, count] = geom.solids[si];
        fillSolid(ctx, *s.solid, &geom.vertices[static_cast<size_t>(first) * 3], count, g.walkableClimb);
    }
    // Order matters: kerbs low enough to climb are made walkable first, and the two filters after
    // it can still rule out spans at drops or under low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, g.walkableClimb, *s.solid);
    rcFilterLedgeSpans(&ctx, g.walkableHeight, g.walkableClimb, *s.solid);
    rcFilterWalkableLowHeightSpans(&ctx, g.walkableHeight, *s.solid);

    s.chf = rcAllocCompactHeightfield();
    if (!s.chf || !rcBuildCompactHeightfield(&ctx, g.walkableHeight, g.walkableClimb, *s.solid, *s.chf))
        throw NavBuildError("could not build the walkable heightfield");
    // Pulls the area in from walls and drops by the agent's radius, so the agent can be treated as
    // a point on the mesh.
    if (!rcErodeWalkableArea(&ctx, g.walkableRadius, *s.chf)) throw NavBuildError("could not erode the walkable area");
    s.lset = rcAllocHeightfieldLayerSet();
    if (!s.lset || !rcBuildHeightfieldLayers(&ctx, *s.chf, g.border, g.walkableHeight, *s.lset))
        throw NavBuildError("could not split the walkable area into layers");

    for (int i = 0; i < s.lset->nlayers; ++i) {
        const rcHeightfieldLayer& layer = s.lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = i;
        std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
        std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
        // These header fields are single bytes, so a layer must stay within 255 cells a side.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(
                dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &data, &dataSize)))
            throw NavBuildError("could not store a walkable tile layer");
        out.emplace_back(data, data + dataSize);
        dtFree(data);
    }
}

} // namespace

// Empty geometry gives an empty result, not an error. cellSize, cellHeight and tileSize end up as
// divisors, so they must be above zero.
NavTileLayers NavMeshBuilder::buildLayers(const NavGeometry& geom, const NavSettings& st) {
    NavTileLayers result;
    if (geom.empty()) return result;
    if (geom.vertices.size() != geom.areas.size() * 3)
        throw NavBuildError("geometry has a vertex count that does not match its triangles");

    Grid g{};
    g.cs = st.cellSize;
    g.ch = st.cellHeight;
    g.tileSize = st.tileSize;
    // Height and radius round up and climb rounds down, so rounding to voxels does not let the
    // agent through where it would not fit. With cells of 0.1 and a voxel height of 0.2, a height
    // of 1.9 gives 10, a climb of 0.5 gives 2 and a radius of 0.35 gives 4.
    g.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / g.ch));
    g.walkableClimb = static_cast<int>(std::floor(st.agentClimb / g.ch));
    g.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / g.cs));
    // Erosion eats inwards from the heightfield's outer edge too; a border wider than the radius
    // keeps that out of the tile itself.
    g.border = g.walkableRadius + 3;
    // Compared with the vertical part of a unit normal: a limit of 45 degrees gives 0.707, and a
    // level floor has 1.
    g.slopeCos = std::cos(st.agentSlope / 180.0f * 3.14159265f);

    Vec3 lo(1e30f), hi(-1e30f);
    for (const Vec3& v : geom.vertices) {
        // One NaN or infinite vertex would spoil the bounds and the casts to tile numbers below.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            throw NavBuildError("geometry has a vertex that is not a finite number");
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    const float tw = static_cast<float>(g.tileSize) * g.cs;
    // A 100 m span with 4.8 m tiles gives 20.8, so 21 tiles. Geometry with no width along an axis
    // still gets one.
    g.tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tw)));
    g.tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / tw)));
    if (static_cast<long long>(g.tilesX) * g.tilesZ > 16384)
        throw NavBuildError("the walkable area spans " + std::to_string(g.tilesX) + " x " + std::to_string(g.tilesZ) +
                            " tiles: raise tileSize or cellSize");
    g.bmin[0] = lo.x;
    g.bmin[1] = lo.y;
    g.bmin[2] = lo.z;
    g.bmax[0] = hi.x;
    // Headroom, so that the agent's height fits inside the bounds above the highest surface.
    g.bmax[1] = hi.y + st.agentHeight;
    g.bmax[2] = hi.z;

    // Recast area codes per triangle: walkable slopes keep their area, the rest only block.
    const size_t nt = geom.triangleCount();
    std::vector<unsigned char> triArea(nt);
    for (size_t i = 0; i < nt; ++i) {
        const Vec3& a = geom.vertices[i * 3];
        const Vec3 n = glm::cross(geom.vertices[i * 3 + 1] - a, geom.vertices[i * 3 + 2] - a);
        // Twice the triangle's area. A triangle with none has no normal and stays unwalkable, and
        // the len test also avoids dividing by zero.
        const float len = glm::length(n);
        // Either winding: a solid's faces are told apart by which one ends on top.
        const bool flatEnough = len > 0 && std::abs(n.y) / len >= g.slopeCos;
        triArea[i] = (flatEnough && navAreaValid(geom.areas[i])) ? areaCode(geom.areas[i]) : RC_NULL_AREA;
    }

    // Sort triangles into the tiles (with border) they overlap.
    std::vector<std::vector<uint32_t>> bins(static_cast<size_t>(g.tilesX) * static_cast<size_t>(g.tilesZ));
    const float pad = static_cast<float>(g.border) * g.cs;
    for (size_t i = 0; i < nt; ++i) {
        const Vec3& a = geom.vertices[i * 3];
        const Vec3& b = geom.vertices[i * 3 + 1];
        const Vec3& c = geom.vertices[i * 3 + 2];
        // With 4.8 m tiles and a pad of 0.7, a triangle from x = 4.2 to 4.6 reaches from 3.5 to
        // 5.3 and goes into tiles 0 and 1, as it lies in tile 1's border.
        const float minx = std::min({a.x, b.x, c.x}) - pad - lo.x, maxx = std::max({a.x, b.x, c.x}) + pad - lo.x;
        const float minz = std::min({a.z, b.z, c.z}) - pad - lo.z, maxz = std::max({a.z, b.z, c.z}) + pad - lo.z;
        const int x0 = std::clamp(static_cast<int>(std::floor(minx / tw)), 0, g.tilesX - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor(maxx / tw)), 0, g.tilesX - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor(minz / tw)), 0, g.tilesZ - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor(maxz / tw)), 0, g.tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                bins[static_cast<size_t>(z * g.tilesX + x)].push_back(static_cast<uint32_t>(i));
    }

    // Solids by tile too, for filling.
    std::vector<std::vector<uint32_t>> solidBins(bins.size());
    for (size_t si = 0; si < geom.solids.size(); ++si) {
        const auto& [first, count] = geom.solids[si];
        // Added as size_t, since the sum of two uint32_t values could wrap and pass the test.
        if (static_cast<size_t>(first) + count > nt) throw NavBuildError("geometry has a solid past its last triangle");
        // A solid is sorted whole by its own bounds: fillSolid() needs both the face a column
        // enters by and the one it leaves by.
        Vec3 slo(1e30f), shi(-1e30f);
        for (size_t v = static_cast<size_t>(first) * 3; v < (static_cast<size_t>(first) + count) * 3; ++v) {
            slo = glm::min(slo, geom.vertices[v]);
            shi = glm::max(shi, geom.vertices[v]);
        }
        const int x0 = std::clamp(static_cast<int>(std::floor((slo.x - pad - lo.x) / tw)), 0, g.tilesX - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor((shi.x + pad - lo.x) / tw)), 0, g.tilesX - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor((slo.z - pad - lo.z) / tw)), 0, g.tilesZ - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor((shi.z + pad - lo.z) / tw)), 0, g.tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                solidBins[static_cast<size_t>(z * g.tilesX + x)].push_back(static_cast<uint32_t>(si));
    }

    PassThroughCompressor comp;
    std::vector<float> verts;
    std::vector<unsigned char> areas;
    for (int z = 0; z < g.tilesZ; ++z)
        for (int x = 0; x < g.tilesX; ++x) {
            const auto& bin = bins[static_cast<size_t>(z * g.tilesX + x)];
            if (bin.empty()) continue;
            verts.clear();
            areas.clear();
            for (uint32_t t : bin) {
                for (int k = 0; k < 3; ++k) {
                    const Vec3& v = geom.vertices[t * 3 + static_cast<uint32_t>(k)];
                    verts.insert(verts.end(), {v.x, v.y, v.z});
                }
                areas.push_back(triArea[t]);
            }
            buildTile(g, x, z, verts, areas, geom, solidBins[static_cast<size_t>(z * g.tilesX + x)], comp,
                      result.layers);
        }

    NavBuildParams& p = result.params;
    std::memcpy(p.origin, g.bmin, sizeof p.origin);
    p.cellSize = g.cs;
    p.cellHeight = g.ch;
    p.tileSize = g.tileSize;
    p.tilesX = g.tilesX;
    p.tilesZ = g.tilesZ;
    // The settings' own world units go here, not the voxel counts rounded above.
    p.walkableHeight = st.agentHeight;
    p.walkableRadius = st.agentRadius;
    p.walkableClimb = st.agentClimb;
    p.maxSimplificationError = 1.3f;
    p.maxObstacles = st.maxObstacles;
    return result;
}

// Returns null when no tile gave a layer, which includes empty geometry, so callers have to check.
std::unique_ptr<TiledNavMesh> NavMeshBuilder::build(const NavGeometry& geometry, const NavSettings& settings) {
    NavTileLayers layers = buildLayers(geometry, settings);
    if (layers.layers.empty()) return nullptr;
    return TiledNavMesh::create(layers);
}

// Loose triangles get area 0 and no solids, so closed shapes among them are not filled inside.
std::unique_ptr<TiledNavMesh> NavMeshBuilder::build(const std::vector<Vec3>& triangles, const NavSettings& settings) {
    NavGeometry g;
    g.addTriangles(triangles, 0);
    return build(g, settings);
}

} // namespace morva
