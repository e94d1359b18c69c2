#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class dtNavMesh;
class dtQueryFilter;

namespace morva {

// The polygons of a navigation mesh as a flat graph of portals: each polygon
// with its flags and area, each portal (the way from one polygon into a
// neighbour) with the middle of the edge it crosses. A path search walks from
// portal middle to portal middle, the walk Detour's own search estimates, but
// every portal keeps its one place whatever order the search reaches it in, so
// the best walk found does not depend on that order and a tighter estimate of
// what is left can guide the search without making walks worse.
//
// That estimate comes from landmarks: walking distances from a few far-apart
// portals to every portal, worked out when the graph is first built. The
// difference of two such distances bounds the walk between two places from
// below, much more tightly than the straight line when the way goes round (up
// the stairs, out through the one door), so a search looks at a few polygons
// along the way instead of most of the house.
//
// Polygon ids change when a tile is rebuilt: build again after every tile
// change (the owner does so lazily). Portals still where they were keep their
// landmark distances; those that moved get a range worked out from their
// neighbours.
class NavPolyGraph {
public:
    void build(const dtNavMesh& mesh);

    // Polygons from start to end, at most maxPath (the start end is kept when
    // the path is longer). An end that cannot be reached gives the path to the
    // polygon nearest to it, partial set. 0 when either id is unknown. An end
    // on another island of the mesh is known unreachable without searching.
    int findPath(uint32_t startRef, uint32_t endRef, const float* startPos, const float* endPos,
                 const dtQueryFilter& filter, uint32_t* path, int maxPath, bool& partial);

    // Portals the last search took from its open list (for tests and benchmarks).
    int lastSearchVisits() const { return visits_; }

private:
    struct Node {
        uint32_t ref;
        uint32_t firstEdge, endEdge;  // portals out of this polygon
        unsigned short flags;
        unsigned char area;
    };
    struct Edge {
        uint32_t from, to;
        float mid[3];  // middle of the portal from `from` into `to`
    };
    static constexpr int kLandmarks = 16;

    int indexOf(uint32_t ref) const;
    int search(uint32_t s, uint32_t e, const float* startPos, const float* endPos, const dtQueryFilter& filter,
               uint32_t* path, int maxPath, bool& partial);
    uint32_t nearestOnIsland(uint32_t island, const float* p, float* clamped) const;
    // Distance from p to polygon i and the nearest point on it.
    float closestOnPolygon(uint32_t i, const float* p, float* out) const;
    static uint64_t portalKey(const float* mid);
    void buildLandmarks();
    void carryLandmarks();
    // Bounds on the landmark distances of a point in polygon p, entered through
    // any of its portals; false when a portal into it has none.
    bool goalLandmarks(uint32_t p, const float* pos, float* nearest, float* farthest) const;

    const dtNavMesh* mesh_ = nullptr;
    std::vector<Node> nodes_;
    std::vector<Edge> edges_;
    std::vector<uint32_t> inStart_, inEdges_;  // per polygon: the portals leading into it
    std::vector<uint32_t> island_;  // polygons joined by any portal share one, whatever the area filter
    std::vector<float> bounds_;     // per polygon: min xyz, max xyz
    std::vector<uint32_t> tileBase_;  // first polygon of each tile slot
    std::vector<uint32_t> tileSalt_;
    std::vector<uint32_t> tilePolys_;
    std::vector<uint16_t> landmarks_;  // per portal: kLandmarks distances in steps
    std::vector<uint16_t> radius_;     // per portal: how far off they may be, in steps (moved portals)
    // The distances of the mesh as first built, by the place of each portal.
    std::vector<uint16_t> firstLandmarks_;
    std::unordered_map<uint64_t, uint32_t> knownLandmarks_;

    // Search state per portal, reused; a portal counts as untouched unless
    // stamped with the current search. Sixteen bytes: the portals out of one
    // polygon share a cache line.
    struct SearchNode {
        uint32_t stamp;   // search it belongs to, top bit set once done with
        uint32_t parent;  // portal before this one, kNone from the start
        float cost, total;
    };
    std::vector<SearchNode> state_;
    std::vector<std::pair<float, uint32_t>> heap_;
    uint32_t search_ = 0;
    int visits_ = 0;
};

} // namespace morva
