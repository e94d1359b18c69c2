#include "platform/nav/NavPolyGraph.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace morva {

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "polygon ids are kept as 32 bits");

namespace {

// Detour's own heuristic weight: a shade under the distance, so the search stays exact.
constexpr float kHeuristicScale = 0.999f;
constexpr uint32_t kNone = 0xffffffffu;

float dist(const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

const dtLink* linkTo(const dtMeshTile* tile, const dtPoly& poly, dtPolyRef to) {
    for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
        if (tile->links[l].ref == to) return &tile->links[l];
    return nullptr;
}

// Where a search steps from one polygon into the next: the middle of their
// shared edge, clipped to the part that touches across a tile border. The
// same point Detour's search uses.
void portalMid(const dtNavMesh& mesh, const dtMeshTile* fromTile, const dtPoly& fromPoly, dtPolyRef from, dtPolyRef to,
               float* mid) {
    const dtLink* link = linkTo(fromTile, fromPoly, to);
    auto copy = [&](const float* v) { mid[0] = v[0], mid[1] = v[1], mid[2] = v[2]; };
    if (fromPoly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        copy(&fromTile->verts[fromPoly.verts[link->edge] * 3]);
        return;
    }
    const dtMeshTile* toTile = nullptr;
    const dtPoly* toPoly = nullptr;
    mesh.getTileAndPolyByRefUnsafe(to, &toTile, &toPoly);
    if (toPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        if (const dtLink* back = linkTo(toTile, *toPoly, from)) {
            copy(&toTile->verts[toPoly->verts[back->edge] * 3]);
            return;
        }
    }
    const float* v0 = &fromTile->verts[fromPoly.verts[link->edge] * 3];
    const float* v1 = &fromTile->verts[fromPoly.verts[(link->edge + 1) % fromPoly.vertCount] * 3];
    float tmin = 0, tmax = 1;
    if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255)) {
        tmin = static_cast<float>(link->bmin) / 255.0f;
        tmax = static_cast<float>(link->bmax) / 255.0f;
    }
    for (int k = 0; k < 3; ++k) {
        const float left = v0[k] + (v1[k] - v0[k]) * tmin, right = v0[k] + (v1[k] - v0[k]) * tmax;
        mid[k] = (left + right) * 0.5f;
    }
}

} // namespace

void NavPolyGraph::build(const dtNavMesh& mesh) {
    mesh_ = &mesh;
    nodes_.clear();
    edges_.clear();
    const int maxTiles = mesh.getMaxTiles();
    tileBase_.assign(static_cast<size_t>(maxTiles), 0);
    tileSalt_.assign(static_cast<size_t>(maxTiles), 0);
    tilePolys_.assign(static_cast<size_t>(maxTiles), 0);
    for (int i = 0; i < maxTiles; ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (!t || !t->header) continue;
        tileBase_[static_cast<size_t>(i)] = static_cast<uint32_t>(nodes_.size());
        tileSalt_[static_cast<size_t>(i)] = t->salt;
        tilePolys_[static_cast<size_t>(i)] = static_cast<uint32_t>(t->header->polyCount);
        const dtPolyRef base = mesh.getPolyRefBase(t);
        for (int p = 0; p < t->header->polyCount; ++p)
            nodes_.push_back({base | static_cast<dtPolyRef>(p), 0, 0, t->polys[p].flags, t->polys[p].getArea()});
    }
    for (int i = 0; i < maxTiles; ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (!t || !t->header) continue;
        for (int p = 0; p < t->header->polyCount; ++p) {
            Node& n = nodes_[tileBase_[static_cast<size_t>(i)] + static_cast<uint32_t>(p)];
            const dtPoly& poly = t->polys[p];
            n.firstEdge = static_cast<uint32_t>(edges_.size());
            // In link order, as Detour walks them.
            for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = t->links[l].next) {
                const int to = indexOf(t->links[l].ref);
                if (to < 0) continue;
                const unsigned char side = t->links[l].side;
                Edge e{static_cast<uint32_t>(to), {0, 0, 0}, static_cast<unsigned char>(side != 0xff ? side >> 1 : 0)};
                portalMid(mesh, t, poly, n.ref, t->links[l].ref, e.mid);
                edges_.push_back(e);
            }
            n.endEdge = static_cast<uint32_t>(edges_.size());
        }
    }
    // Islands: joined through portals in either direction.
    island_.resize(nodes_.size());
    for (uint32_t i = 0; i < island_.size(); ++i) island_[i] = i;
    auto root = [&](uint32_t i) {
        while (island_[i] != i) i = island_[i] = island_[island_[i]];
        return i;
    };
    for (uint32_t i = 0; i < nodes_.size(); ++i)
        for (uint32_t k = nodes_[i].firstEdge; k < nodes_[i].endEdge; ++k) {
            const uint32_t a = root(i), b = root(edges_[k].to);
            if (a != b) island_[std::max(a, b)] = std::min(a, b);
        }
    for (uint32_t i = 0; i < island_.size(); ++i) island_[i] = root(i);
    bounds_.assign(nodes_.size() * 6, 0);
    for (int i = 0; i < maxTiles; ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (!t || !t->header) continue;
        for (int p = 0; p < t->header->polyCount; ++p) {
            float* b = &bounds_[(tileBase_[static_cast<size_t>(i)] + static_cast<uint32_t>(p)) * 6];
            const dtPoly& poly = t->polys[p];
            for (int k = 0; k < 3; ++k) b[k] = b[k + 3] = t->verts[poly.verts[0] * 3 + k];
            for (int v = 1; v < poly.vertCount; ++v)
                for (int k = 0; k < 3; ++k) {
                    b[k] = std::min(b[k], t->verts[poly.verts[v] * 3 + k]);
                    b[k + 3] = std::max(b[k + 3], t->verts[poly.verts[v] * 3 + k]);
                }
        }
    }
    const size_t searchNodes = nodes_.size() * kStates;
    state_.assign(searchNodes, SearchNode{});
    // The open list of a search over the whole mesh never reallocates.
    heap_.reserve(edges_.size() + 16);
    search_ = 0;
}

int NavPolyGraph::indexOf(uint32_t ref) const {
    if (!mesh_ || !ref) return -1;
    unsigned int salt = 0, it = 0, ip = 0;
    mesh_->decodePolyId(ref, salt, it, ip);
    if (it >= tileBase_.size() || tileSalt_[it] != salt || ip >= tilePolys_[it]) return -1;
    return static_cast<int>(tileBase_[it] + ip);
}

int NavPolyGraph::findPath(uint32_t startRef, uint32_t endRef, const float* startPos, const float* endPos,
                           const dtQueryFilter& filter, uint32_t* path, int maxPath, bool& partial) {
    partial = false;
    const int si = indexOf(startRef), ei = indexOf(endRef);
    if (si < 0 || ei < 0 || maxPath <= 0) return 0;
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(startPos[k]) || !std::isfinite(endPos[k])) return 0;
    if (si == ei) {
        path[0] = startRef;
        return 1;
    }
    const uint32_t s = static_cast<uint32_t>(si), e = static_cast<uint32_t>(ei);
    if (island_[s] != island_[e]) {
        // Cannot be reached under any filter: head for the polygon of this
        // island nearest to the end instead of searching the whole island.
        float goal[3];
        const uint32_t near = nearestOnIsland(island_[s], endPos, goal);
        const int n = search(s, near, startPos, goal, filter, path, maxPath, partial);
        partial = true;
        return n;
    }
    return search(s, e, startPos, endPos, filter, path, maxPath, partial);
}

uint32_t NavPolyGraph::nearestOnIsland(uint32_t island, const float* p, float* clamped) const {
    uint32_t best = island;
    float bestD = 3.4e38f;
    for (uint32_t i = 0; i < nodes_.size(); ++i) {
        if (island_[i] != island) continue;
        const float* b = &bounds_[i * 6];
        float d = 0, c[3];
        for (int k = 0; k < 3; ++k) {
            c[k] = std::clamp(p[k], b[k], b[k + 3]);
            d += (p[k] - c[k]) * (p[k] - c[k]);
        }
        if (d < bestD) {
            bestD = d;
            best = i;
            std::copy(c, c + 3, clamped);
        }
    }
    return best;
}

int NavPolyGraph::search(uint32_t sPoly, uint32_t ePoly, const float* startPos, const float* endPos,
                         const dtQueryFilter& filter, uint32_t* path, int maxPath, bool& partial) {
    if (sPoly == ePoly) {
        path[0] = nodes_[sPoly].ref;
        return 1;
    }
    if (++search_ == 0) {
        for (SearchNode& n : state_) n.stamp = 0;
        search_ = 1;
    }
    const unsigned short include = filter.getIncludeFlags(), exclude = filter.getExcludeFlags();
    const auto later = std::greater<std::pair<float, uint32_t>>();
    SearchNode* const st = state_.data();

    // Search nodes are polygon * kStates + side.
    const uint32_t s = sPoly * kStates;
    SearchNode& sn = st[s];
    sn.stamp = search_;
    sn.closed = 0;
    std::copy(startPos, startPos + 3, sn.pos);
    sn.cost = 0;
    sn.toEnd = dist(startPos, endPos);
    sn.total = sn.toEnd * kHeuristicScale;
    sn.parent = kNone;
    heap_.clear();
    heap_.emplace_back(sn.total, s);
    uint32_t best = s;
    float bestHeuristic = sn.total;

    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        const auto [queued, cur] = heap_.back();
        heap_.pop_back();
        SearchNode& cs = st[cur];
        if (cs.closed || queued != cs.total) continue;  // superseded by a cheaper way in
        cs.closed = 1;
        const uint32_t curPoly = cur / kStates;
        if (curPoly == ePoly) {
            best = cur;
            break;
        }
        const Node& cn = nodes_[curPoly];
        const uint32_t parentPoly = cs.parent == kNone ? kNone : cs.parent / kStates;
        const float areaCost = filter.getAreaCost(cn.area);
        const float curCost = cs.cost;
        const float* cp = cs.pos;
        for (uint32_t k = cn.firstEdge; k < cn.endEdge; ++k) {
            const Edge& edge = edges_[k];
            if (edge.to == parentPoly) continue;
            const Node& nn = nodes_[edge.to];
            if (!(nn.flags & include) || (nn.flags & exclude)) continue;
            const uint32_t nb = edge.to * kStates + edge.state;
            SearchNode& ns = st[nb];
            const bool fresh = ns.stamp != search_;
            if (fresh) {
                // A node's place is fixed once reached, and with it its distance to the end.
                ns.stamp = search_;
                ns.closed = 0;
                std::copy(edge.mid, edge.mid + 3, ns.pos);
                ns.toEnd = dist(edge.mid, endPos);
            }
            float cost, heuristic;
            if (edge.to == ePoly) {
                cost = curCost + dist(cp, ns.pos) * areaCost + ns.toEnd * filter.getAreaCost(nn.area);
                heuristic = 0;
            } else {
                cost = curCost + dist(cp, ns.pos) * areaCost;
                heuristic = ns.toEnd * kHeuristicScale;
            }
            const float total = cost + heuristic;
            if (!fresh && total >= ns.total) continue;
            ns.parent = cur;
            ns.cost = cost;
            ns.total = total;
            ns.closed = 0;
            heap_.emplace_back(total, nb);
            std::push_heap(heap_.begin(), heap_.end(), later);
            if (heuristic < bestHeuristic) {
                bestHeuristic = heuristic;
                best = nb;
            }
        }
    }

    partial = best / kStates != ePoly;
    int length = 0;
    for (uint32_t n = best; n != kNone; n = st[n].parent)
        if (++length > static_cast<int>(state_.size())) return 0;  // never: every step back is cheaper
    uint32_t n = best;
    // Too long for the buffer: keep the start of it.
    for (; length > maxPath; --length) n = st[n].parent;
    for (int i = length - 1; i >= 0; --i, n = st[n].parent) path[i] = nodes_[n / kStates].ref;
    return length;
}

} // namespace morva
