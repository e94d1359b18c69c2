#pragma once
#include <cstdint>
#include <utility>
#include <vector>

class dtNavMesh;
class dtQueryFilter;

namespace morva {

// The polygons of a navigation mesh as a flat graph: each polygon with its
// flags, area and the portals to its neighbours. Searching it gives the same
// corridors as Detour's findPath (same costs, same node positions at portal
// midpoints, same partial result) at a fraction of the cost, since nothing is
// looked up through tiles, links or a node hash on the way.
//
// Polygon ids change when a tile is rebuilt: build again after every tile
// change (the owner does so lazily).
class NavPolyGraph {
public:
    void build(const dtNavMesh& mesh);
    int nodeCount() const { return static_cast<int>(nodes_.size()); }

    // Polygons from start to end, at most maxPath (the start end is kept when
    // the path is longer). An end that cannot be reached gives the path to the
    // polygon nearest to it, partial set. 0 when either id is unknown. An end
    // on another island of the mesh is known unreachable without searching.
    int findPath(uint32_t startRef, uint32_t endRef, const float* startPos, const float* endPos,
                 const dtQueryFilter& filter, uint32_t* path, int maxPath, bool& partial);

private:
    struct Node {
        uint32_t ref;
        uint32_t firstEdge, endEdge;
        unsigned short flags;
        unsigned char area;
    };
    struct Edge {
        uint32_t to;
        float mid[3];         // middle of the portal into `to`
        unsigned char state;  // which side of a tile it crosses; Detour keeps one search node per side
    };
    static constexpr uint32_t kStates = 4;
    int indexOf(uint32_t ref) const;
    int search(uint32_t s, uint32_t e, const float* startPos, const float* endPos, const dtQueryFilter& filter,
               uint32_t* path, int maxPath, bool& partial);
    uint32_t nearestOnIsland(uint32_t island, const float* p, float* clamped) const;

    const dtNavMesh* mesh_ = nullptr;
    std::vector<Node> nodes_;
    std::vector<Edge> edges_;
    std::vector<uint32_t> island_;  // nodes joined by any portal share one, whatever the area filter
    std::vector<float> bounds_;     // per node: min xyz, max xyz
    std::vector<uint32_t> tileBase_;  // first node of each tile slot
    std::vector<uint32_t> tileSalt_;
    std::vector<uint32_t> tilePolys_;

    // Search state per polygon and side, reused; a node counts as untouched
    // unless stamped with the current search.
    // Everything a step of the search reads about a node sits together, so
    // each node reached costs one cache line rather than seven.
    struct SearchNode {
        uint32_t stamp;
        uint32_t parent;
        float cost, total, toEnd;
        float pos[3];
        uint32_t closed;
    };
    std::vector<SearchNode> state_;
    std::vector<std::pair<float, uint32_t>> heap_;
    uint32_t search_ = 0;
};

} // namespace morva
