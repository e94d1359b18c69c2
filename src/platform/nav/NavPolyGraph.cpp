#include "platform/nav/NavPolyGraph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <unordered_map>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace morva {

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "polygon ids are kept as 32 bits");

namespace {

// A shade under the estimate, as Detour weighs its own: float sums along a
// walk must not make an estimate overshoot.
constexpr float kHeuristicScale = 0.999f;
constexpr uint32_t kNone = 0xffffffffu;
constexpr float kInf = std::numeric_limits<float>::infinity();
// Landmark distances are kept in steps of 2 cm, so a portal's row of them
// fits in a quarter of a cache line; the top values mark the unreachable and
// the unknown.
constexpr float kLandmarkStep = 0.02f;
constexpr uint16_t kUnreachable = 0xffff, kUnknown = 0xfffe, kLongest = 0xfffd;
// The search stamp's top bit marks a portal as done with.
constexpr uint32_t kClosed = 0x80000000u;

uint16_t toSteps(float d) {
    if (!std::isfinite(d)) return kUnreachable;
    const float steps = std::round(d / kLandmarkStep);
    return steps > static_cast<float>(kLongest) ? kUnreachable : static_cast<uint16_t>(steps);
}

float dist(const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

const dtLink* linkTo(const dtMeshTile* tile, const dtPoly& poly, dtPolyRef to) {
    for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
        if (tile->links[l].ref == to) return &tile->links[l];
    return nullptr;
}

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
            const uint32_t from = tileBase_[static_cast<size_t>(i)] + static_cast<uint32_t>(p);
            Node& n = nodes_[from];
            const dtPoly& poly = t->polys[p];
            n.firstEdge = static_cast<uint32_t>(edges_.size());
            // In link order, as Detour walks them.
            for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = t->links[l].next) {
                const int to = indexOf(t->links[l].ref);
                if (to < 0) continue;
                Edge e{from, static_cast<uint32_t>(to), {0, 0, 0}};
                portalMid(mesh, t, poly, n.ref, t->links[l].ref, e.mid);
                edges_.push_back(e);
            }
            n.endEdge = static_cast<uint32_t>(edges_.size());
        }
    }
    inStart_.assign(nodes_.size() + 1, 0);
    for (const Edge& e : edges_) ++inStart_[e.to + 1];
    for (size_t i = 1; i < inStart_.size(); ++i) inStart_[i] += inStart_[i - 1];
    inEdges_.resize(edges_.size());
    {
        std::vector<uint32_t> fill(inStart_.begin(), inStart_.end() - 1);
        for (uint32_t k = 0; k < edges_.size(); ++k) inEdges_[fill[edges_[k].to]++] = k;
    }
    // Islands: joined through portals in either direction.
    island_.resize(nodes_.size());
    for (uint32_t i = 0; i < island_.size(); ++i) island_[i] = i;
    auto root = [&](uint32_t i) {
        while (island_[i] != i) i = island_[i] = island_[island_[i]];
        return i;
    };
    for (const Edge& e : edges_) {
        const uint32_t a = root(e.from), b = root(e.to);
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
    if (knownLandmarks_.empty()) buildLandmarks();
    else carryLandmarks();
    state_.assign(edges_.size(), SearchNode{});
    // The open list of a search over the whole mesh never reallocates.
    heap_.reserve(edges_.size() * 2 + 16);
    search_ = 0;
}

uint64_t NavPolyGraph::portalKey(const float* mid) {
    uint32_t b[3];
    std::memcpy(b, mid, sizeof b);
    uint64_t h = 1469598103934665603ull;
    for (uint32_t v : b) h = (h ^ v) * 1099511628211ull;
    return h;
}

void NavPolyGraph::buildLandmarks() {
    const uint32_t nEdges = static_cast<uint32_t>(edges_.size());
    landmarks_.assign(static_cast<size_t>(nEdges) * kLandmarks, kUnreachable);
    if (nEdges == 0) return;
    // A portal and its way back are one place: walk over places.
    std::vector<uint32_t> place(nEdges);
    std::vector<const float*> where;
    {
        std::unordered_map<uint64_t, uint32_t> byKey;
        byKey.reserve(nEdges);
        for (uint32_t k = 0; k < nEdges; ++k) {
            const float* m = edges_[k].mid;
            auto [it, added] = byKey.emplace(portalKey(m), static_cast<uint32_t>(where.size()));
            if (added || !std::equal(m, m + 3, where[it->second])) {
                if (!added) it->second = static_cast<uint32_t>(where.size());  // a clash of keys: a place of its own
                where.push_back(m);
            }
            place[k] = it->second;
        }
    }
    const uint32_t nPlaces = static_cast<uint32_t>(where.size());
    // Walking from one place to another goes through a polygon both touch.
    std::vector<std::vector<uint32_t>> around(nodes_.size());
    for (uint32_t k = 0; k < nEdges; ++k) {
        for (const uint32_t p : {edges_[k].from, edges_[k].to}) {
            auto& list = around[p];
            if (std::find(list.begin(), list.end(), place[k]) == list.end()) list.push_back(place[k]);
        }
    }
    std::vector<std::vector<uint32_t>> polysOf(nPlaces);
    for (uint32_t p = 0; p < nodes_.size(); ++p)
        for (const uint32_t u : around[p]) polysOf[u].push_back(p);
    std::vector<uint32_t> first(nPlaces + 1, 0);
    std::vector<std::pair<uint32_t, float>> next;
    for (uint32_t u = 0; u < nPlaces; ++u) {
        first[u] = static_cast<uint32_t>(next.size());
        for (const uint32_t p : polysOf[u])
            for (const uint32_t w : around[p])
                if (w != u) next.emplace_back(w, dist(where[u], where[w]));
    }
    first[nPlaces] = static_cast<uint32_t>(next.size());

    std::vector<float> d(nPlaces);
    std::vector<std::pair<float, uint32_t>> open;
    const auto later = std::greater<std::pair<float, uint32_t>>();
    auto walk = [&](uint32_t source) {
        std::fill(d.begin(), d.end(), kInf);
        d[source] = 0;
        open.assign(1, {0.0f, source});
        while (!open.empty()) {
            std::pop_heap(open.begin(), open.end(), later);
            const auto [dv, v] = open.back();
            open.pop_back();
            if (dv != d[v]) continue;
            for (uint32_t i = first[v]; i < first[v + 1]; ++i) {
                const auto [w, step] = next[i];
                const float dw = dv + step;
                if (dw < d[w]) {
                    d[w] = dw;
                    open.emplace_back(dw, w);
                    std::push_heap(open.begin(), open.end(), later);
                }
            }
        }
    };
    // Far apart: each the place farthest by walking from those picked so far.
    std::vector<float> nearest(nPlaces, kInf);
    walk(0);
    auto farthest = [&](const std::vector<float>& by) {
        uint32_t best = 0;
        float bestD = -1;
        for (uint32_t u = 0; u < nPlaces; ++u)
            if (std::isfinite(by[u]) && by[u] > bestD) bestD = by[u], best = u;
        return best;
    };
    uint32_t from = farthest(d);
    for (int l = 0; l < kLandmarks; ++l) {
        walk(from);
        for (uint32_t k = 0; k < nEdges; ++k)
            landmarks_[static_cast<size_t>(k) * kLandmarks + static_cast<size_t>(l)] = toSteps(d[place[k]]);
        for (uint32_t u = 0; u < nPlaces; ++u) nearest[u] = std::min(nearest[u], d[u]);
        from = farthest(nearest);
    }
    // Kept by place, so a tile rebuilt back as it was (a door opened again)
    // finds its portals' distances again.
    knownLandmarks_.reserve(nEdges);
    for (uint32_t k = 0; k < nEdges; ++k) knownLandmarks_.emplace(portalKey(edges_[k].mid), k * kLandmarks);
    firstLandmarks_ = landmarks_;
    radius_.assign(nEdges, 0);
}

void NavPolyGraph::carryLandmarks() {
    const size_t nEdges = edges_.size();
    landmarks_.assign(nEdges * kLandmarks, kUnknown);
    radius_.assign(nEdges, 0);
    // The distances were walked on the mesh as loaded, before anything was
    // carved out of it: an obstacle only lengthens walks, so they stay bounds
    // from below for every portal still in its place.
    std::vector<float> lo(nEdges * kLandmarks, 0), hi(nEdges * kLandmarks, kInf);
    std::vector<uint32_t> unknown;
    for (size_t k = 0; k < nEdges; ++k) {
        auto it = knownLandmarks_.find(portalKey(edges_[k].mid));
        if (it == knownLandmarks_.end()) {
            unknown.push_back(static_cast<uint32_t>(k));
            continue;
        }
        std::copy_n(&firstLandmarks_[it->second], kLandmarks, &landmarks_[k * kLandmarks]);
        for (size_t l = 0; l < kLandmarks; ++l) {
            const uint16_t v = landmarks_[k * kLandmarks + l];
            lo[k * kLandmarks + l] = v == kUnreachable ? kInf : static_cast<float>(v) * kLandmarkStep;
            hi[k * kLandmarks + l] = lo[k * kLandmarks + l];
        }
    }
    // A portal that moved (a tile cut around an obstacle) is a straight walk
    // from every other portal of the polygons it joins, so its distances lie
    // within that walk of theirs: spread inwards from the portals still
    // known, keeping a range for each.
    std::vector<char> known(nEdges, 0);
    for (size_t k = 0; k < nEdges; ++k) known[k] = landmarks_[k * kLandmarks] != kUnknown;
    bool progress = true;
    while (!unknown.empty() && progress) {
        progress = false;
        std::vector<uint32_t> resolved, still;
        for (const uint32_t k : unknown) {
            float* klo = &lo[static_cast<size_t>(k) * kLandmarks];
            float* khi = &hi[static_cast<size_t>(k) * kLandmarks];
            bool any = false;
            auto take = [&](uint32_t j) {
                if (j == k || !known[j]) return;
                const float step = dist(edges_[k].mid, edges_[j].mid);
                const float* jlo = &lo[static_cast<size_t>(j) * kLandmarks];
                const float* jhi = &hi[static_cast<size_t>(j) * kLandmarks];
                for (int l = 0; l < kLandmarks; ++l) {
                    if (!std::isfinite(jlo[l])) continue;
                    klo[l] = std::max(klo[l], jlo[l] - step);
                    khi[l] = std::min(khi[l], jhi[l] + step);
                }
                any = true;
            };
            for (const uint32_t p : {edges_[k].from, edges_[k].to}) {
                for (uint32_t j = nodes_[p].firstEdge; j < nodes_[p].endEdge; ++j) take(j);
                for (uint32_t i = inStart_[p]; i < inStart_[p + 1]; ++i) take(inEdges_[i]);
            }
            (any ? resolved : still).push_back(k);
        }
        for (const uint32_t k : resolved) {
            known[k] = 1;
            float r = 0;
            for (size_t l = 0; l < kLandmarks; ++l) {
                const size_t i = static_cast<size_t>(k) * kLandmarks + l;
                if (!std::isfinite(hi[i])) {
                    lo[i] = hi[i] = kInf;
                    landmarks_[i] = kUnreachable;
                    continue;
                }
                landmarks_[i] = toSteps((lo[i] + hi[i]) * 0.5f);
                r = std::max(r, (hi[i] - lo[i]) * 0.5f);
            }
            radius_[k] = static_cast<uint16_t>(std::min(std::ceil(r / kLandmarkStep) + 1.0f, static_cast<float>(kLongest)));
        }
        progress = !resolved.empty();
        unknown.swap(still);
    }
}

bool NavPolyGraph::goalLandmarks(uint32_t p, const float* pos, float* nearest, float* farthest) const {
    if (inStart_[p] == inStart_[p + 1]) return false;
    std::fill(nearest, nearest + kLandmarks, kInf);
    std::fill(farthest, farthest + kLandmarks, -kInf);
    // A walk ends by going from where it entered the polygon straight to the point.
    for (uint32_t i = inStart_[p]; i < inStart_[p + 1]; ++i) {
        const uint32_t k = inEdges_[i];
        const uint16_t* lm = &landmarks_[static_cast<size_t>(k) * kLandmarks];
        if (lm[0] == kUnknown) return false;
        const float d = dist(edges_[k].mid, pos);
        const float r = static_cast<float>(radius_[k]) * kLandmarkStep;
        for (int l = 0; l < kLandmarks; ++l) {
            if (lm[l] == kUnreachable) continue;
            const float v = static_cast<float>(lm[l]) * kLandmarkStep;
            nearest[l] = std::min(nearest[l], v - r + d);
            farthest[l] = std::max(farthest[l], v + r - d);
        }
    }
    // Unusable landmarks prove nothing: -inf and +inf leave them out below.
    for (int l = 0; l < kLandmarks; ++l) {
        if (!std::isfinite(nearest[l])) nearest[l] = -kInf;
        if (!std::isfinite(farthest[l])) farthest[l] = kInf;
    }
    return true;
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
    visits_ = 0;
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

float NavPolyGraph::closestOnPolygon(uint32_t i, const float* p, float* out) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh_->getTileAndPolyByRefUnsafe(nodes_[i].ref, &tile, &poly);
    const int n = poly->vertCount;
    auto v = [&](int k) { return &tile->verts[poly->verts[k % n] * 3]; };
    // Over the polygon seen from above: the point on its surface below or above p.
    for (int k = 1; k + 1 < n; ++k) {
        const float *a = v(0), *b = v(k), *c = v(k + 1);
        const float d = (b[2] - c[2]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[2] - c[2]);
        if (std::fabs(d) < 1e-12f) continue;
        const float u = ((b[2] - c[2]) * (p[0] - c[0]) + (c[0] - b[0]) * (p[2] - c[2])) / d;
        const float w = ((c[2] - a[2]) * (p[0] - c[0]) + (a[0] - c[0]) * (p[2] - c[2])) / d;
        if (u >= 0 && w >= 0 && u + w <= 1) {
            out[0] = p[0];
            out[1] = u * a[1] + w * b[1] + (1 - u - w) * c[1];
            out[2] = p[2];
            return dist(p, out);
        }
    }
    // Outside it: the nearest point of its rim.
    float best = kInf;
    for (int k = 0; k < n; ++k) {
        const float *a = v(k), *b = v(k + 1);
        float ab[3], len2 = 0, t = 0;
        for (int c = 0; c < 3; ++c) ab[c] = b[c] - a[c], len2 += ab[c] * ab[c], t += (p[c] - a[c]) * ab[c];
        t = len2 > 0 ? std::clamp(t / len2, 0.0f, 1.0f) : 0.0f;
        float q[3];
        for (int c = 0; c < 3; ++c) q[c] = a[c] + ab[c] * t;
        const float d = dist(p, q);
        if (d < best) {
            best = d;
            std::copy(q, q + 3, out);
        }
    }
    return best;
}

uint32_t NavPolyGraph::nearestOnIsland(uint32_t island, const float* p, float* clamped) const {
    uint32_t best = island;
    float bestD = kInf;
    for (uint32_t i = 0; i < nodes_.size(); ++i) {
        if (island_[i] != island) continue;
        // The box is never farther than the polygon: only a box nearer than
        // the best so far can hold a nearer polygon.
        const float* b = &bounds_[i * 6];
        float box = 0;
        for (int k = 0; k < 3; ++k) {
            const float c = std::clamp(p[k], b[k], b[k + 3]);
            box += (p[k] - c) * (p[k] - c);
        }
        if (std::sqrt(box) >= bestD) continue;
        float q[3];
        const float d = closestOnPolygon(i, p, q);
        if (d < bestD) {
            bestD = d;
            best = i;
            std::copy(q, q + 3, clamped);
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
    if (++search_ >= kClosed) {
        for (SearchNode& n : state_) n.stamp = 0;
        search_ = 1;
    }
    const uint32_t closedStamp = search_ | kClosed;
    const unsigned short include = filter.getIncludeFlags(), exclude = filter.getExcludeFlags();
    auto passable = [&](uint32_t poly) {
        const unsigned short f = nodes_[poly].flags;
        return (f & include) && !(f & exclude);
    };
    const auto later = std::greater<std::pair<float, uint32_t>>();
    SearchNode* const st = state_.data();
    float goalNear[kLandmarks], goalFar[kLandmarks];
    const bool guided = goalLandmarks(ePoly, endPos, goalNear, goalFar);
    // What is left from a portal to the end: at least the straight line, and
    // at least what the landmarks prove (less their rounding).
    auto estimate = [&](uint32_t edge, float straight) {
        float h = straight;
        const uint16_t* lm = &landmarks_[static_cast<size_t>(edge) * kLandmarks];
        if (guided && lm[0] != kUnknown) {
            float proven = 0;
            for (int l = 0; l < kLandmarks; ++l) {
                if (lm[l] == kUnreachable) continue;
                const float v = static_cast<float>(lm[l]) * kLandmarkStep;
                proven = std::max(proven, std::max(goalNear[l] - v, v - goalFar[l]));
            }
            h = std::max(h, proven - kLandmarkStep * (1.0f + static_cast<float>(radius_[edge])));
        }
        return h * kHeuristicScale;
    };
    const float areaEnd = filter.getAreaCost(nodes_[ePoly].area);

    heap_.clear();
    uint32_t best = kNone;  // nearest to the end by the straight line, where a partial walk stops
    float bestStraight = dist(startPos, endPos);
    // A walk goes from the start from portal middle to portal middle. Portals
    // into the end polygon are where it is finished: their total is the whole
    // walk, the end leg included, so the first of them taken from the open
    // list is the walk found. What is left from a portal does not depend on
    // the way there, so it is kept as total less cost.
    auto reach = [&](uint32_t parent, uint32_t k, const float* from, float fromCost, float areaCost) {
        const Edge& edge = edges_[k];
        SearchNode& ns = st[k];
        const float cost = fromCost + dist(from, edge.mid) * areaCost;
        float rest;
        if (ns.stamp == search_) {
            rest = ns.total - ns.cost;
            if (cost + rest >= ns.total) return;
        } else if (ns.stamp == closedStamp) {
            return;
        } else {
            ns.stamp = search_;
            const float straight = dist(edge.mid, endPos);
            rest = edge.to == ePoly ? straight * areaEnd : estimate(k, straight);
            if (straight < bestStraight) {
                bestStraight = straight;
                best = k;
            }
        }
        ns.parent = parent;
        ns.cost = cost;
        ns.total = cost + rest;
        heap_.emplace_back(ns.total, k);
        std::push_heap(heap_.begin(), heap_.end(), later);
    };
    {
        const Node& sn = nodes_[sPoly];
        const float areaCost = filter.getAreaCost(sn.area);
        for (uint32_t k = sn.firstEdge; k < sn.endEdge; ++k)
            if (passable(edges_[k].to)) reach(kNone, k, startPos, 0, areaCost);
    }
    uint32_t goal = kNone;
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        const auto [queued, cur] = heap_.back();
        heap_.pop_back();
        SearchNode& cs = st[cur];
        if (cs.stamp != search_ || queued != cs.total) continue;  // done, or superseded by a cheaper way in
        cs.stamp = closedStamp;
        ++visits_;
        const Edge& in = edges_[cur];
        if (in.to == ePoly) {
            goal = cur;
            break;
        }
        const Node& cn = nodes_[in.to];
        const float areaCost = filter.getAreaCost(cn.area);
        for (uint32_t k = cn.firstEdge; k < cn.endEdge; ++k) {
            const Edge& out = edges_[k];
            if (out.to == in.from || !passable(out.to)) continue;
            reach(cur, k, in.mid, cs.cost, areaCost);
        }
    }

    partial = goal == kNone;
    const uint32_t last = partial ? best : goal;
    int length = 1;
    for (uint32_t k = last; k != kNone; k = st[k].parent)
        if (++length > static_cast<int>(state_.size()) + 1) return 0;  // never: every step back is cheaper
    if (last == kNone) length = 1;
    // Too long for the buffer: keep the start of it.
    uint32_t k = last;
    for (; length > maxPath; --length) k = st[k].parent;
    for (int i = length - 1; i >= 1; --i, k = st[k].parent) path[i] = nodes_[edges_[k].to].ref;
    path[0] = nodes_[sPoly].ref;
    return length;
}

} // namespace morva
