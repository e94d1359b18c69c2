#include "platform/render/VisibilityCells.h"

#include <algorithm>
#include <cstdint>
#include <deque>

#include <nlohmann/json.hpp>

namespace morva {

namespace {

using Rect = VisibilityCells::Rect;

// Screen rectangles grow by this much (normalised units, about a pixel at
// 720 lines) so that rasterising an edge the same on both sides of an
// opening never loses a pixel.
constexpr float kMargin = 0.004f;
// Propagation stops (and culling gives up) past this many steps per cell.
constexpr size_t kStepsPerCell = 64;

const Rect kFull{-1, -1, 1, 1};

Rect intersect(const Rect& a, const Rect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
Rect unite(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
bool covers(const Rect& outer, const Rect& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}

// Points nearer the eye plane than this (in clip w) are cut off before
// projecting; anything drawn lies further out, past the near plane.
constexpr float kMinW = 1e-4f;

// The screen rectangle of a convex shape given by its corners and edges,
// with the part behind the eye cut away: a point where an edge crosses the
// cut stands in for the corners behind it. Nothing when all of it lies
// behind the eye. A doorway or window beside the camera thus shows only the
// part of the screen it really covers, not the whole screen.
template <size_t N, size_t E>
Rect project(const Mat4& viewProj, const Vec3 (&corners)[N], const std::array<std::array<uint8_t, 2>, E>& edges) {
    Vec4 clip[N];
    for (size_t i = 0; i < N; ++i) clip[i] = viewProj * Vec4(corners[i], 1);
    Rect r{1e30f, 1e30f, -1e30f, -1e30f};
    bool any = false;
    const auto add = [&](const Vec4& c) {
        const float x = c.x / c.w, y = c.y / c.w;
        r = {std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x), std::max(r.y1, y)};
        any = true;
    };
    for (size_t i = 0; i < N; ++i)
        if (clip[i].w > kMinW) add(clip[i]);
    for (const auto& e : edges) {
        const Vec4& a = clip[e[0]];
        const Vec4& b = clip[e[1]];
        if ((a.w > kMinW) == (b.w > kMinW)) continue;
        add(a + (b - a) * ((kMinW - a.w) / (b.w - a.w)));
    }
    if (!any) return Rect{};
    return {r.x0 - kMargin, r.y0 - kMargin, r.x1 + kMargin, r.y1 + kMargin};
}

// An opening's four corners go round its rectangle.
constexpr std::array<std::array<uint8_t, 2>, 4> kQuadEdges{{{0, 1}, {1, 2}, {2, 3}, {3, 0}}};
// A box's corners are numbered by bits: x the lowest, then y, then z.
constexpr std::array<std::array<uint8_t, 2>, 12> kBoxEdges{{{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6},
                                                            {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};

bool inside(const Bounds& box, const Vec3& p) {
    return p.x >= box.min.x && p.y >= box.min.y && p.z >= box.min.z && p.x <= box.max.x && p.y <= box.max.y &&
           p.z <= box.max.z;
}
bool inside(const Bounds& box, const Bounds& b) { return inside(box, b.min) && inside(box, b.max); }

bool readVec(const nlohmann::json& v, Vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number()) return false;
        out[static_cast<int>(i)] = v[i].get<float>();
    }
    return true;
}

} // namespace

void VisibilityCells::read(const nlohmann::json& section, std::vector<std::string>& problems) {
    cells_.clear();
    portals_.clear();
    portalsOf_.clear();
    const std::string where = "render.cells";
    if (!section.is_object() || !section.contains("rooms") || !section["rooms"].is_array() ||
        !section.contains("portals") || !section["portals"].is_array()) {
        problems.push_back(where + ": expected {\"rooms\": [...], \"portals\": [...]}");
        return;
    }
    std::vector<Cell> cells;
    for (const nlohmann::json& room : section["rooms"]) {
        Cell c;
        const std::string at = where + ".rooms[" + std::to_string(cells.size()) + "]";
        if (!room.is_object() || !readVec(room.value("min", nlohmann::json()), c.box.min) ||
            !readVec(room.value("max", nlohmann::json()), c.box.max) || c.box.empty()) {
            problems.push_back(at + ": expected {\"name\", \"min\": [x, y, z], \"max\": [x, y, z]} with min <= max");
            return;
        }
        c.name = room.value("name", std::string());
        cells.push_back(c);
    }
    std::vector<Portal> portals;
    const int count = static_cast<int>(cells.size());
    for (const nlohmann::json& door : section["portals"]) {
        Portal p;
        const std::string at = where + ".portals[" + std::to_string(portals.size()) + "]";
        bool ok = door.is_object() && door.contains("rooms") && door["rooms"].is_array() && door["rooms"].size() == 2 &&
                  door.contains("corners") && door["corners"].is_array() && door["corners"].size() == 4;
        for (size_t i = 0; ok && i < 2; ++i) {
            ok = door["rooms"][i].is_number_integer();
            if (ok) (i ? p.b : p.a) = door["rooms"][i].get<int>();
            ok = ok && (i ? p.b : p.a) >= -1 && (i ? p.b : p.a) < count;
        }
        for (size_t i = 0; ok && i < 4; ++i) ok = readVec(door["corners"][i], p.corners[i]);
        if (!ok || p.a == p.b) {
            problems.push_back(at +
                               ": expected {\"rooms\": [a, b], \"corners\": four [x, y, z]}, rooms two different "
                               "indices of the room list or -1 for outside");
            return;
        }
        portals.push_back(p);
    }
    cells_ = std::move(cells);
    portals_ = std::move(portals);
    portalsOf_.assign(cells_.size() + 1, {});
    const auto slot = [this](int c) { return c < 0 ? cells_.size() : static_cast<size_t>(c); };
    for (size_t i = 0; i < portals_.size(); ++i) {
        portalsOf_[slot(portals_[i].a)].push_back(static_cast<int>(i));
        portalsOf_[slot(portals_[i].b)].push_back(static_cast<int>(i));
    }
}

VisibilityCells::View VisibilityCells::see(const Mat4& viewProj, const Vec3& eye) const {
    View v;
    if (cells_.empty()) return v;
    const size_t outside = cells_.size();
    const auto slot = [outside](int c) { return c < 0 ? outside : static_cast<size_t>(c); };
    std::vector<Rect> seen(cells_.size() + 1);
    std::deque<size_t> queue;
    for (size_t i = 0; i < cells_.size(); ++i)
        if (inside(cells_[i].box, eye)) {
            seen[i] = kFull;
            queue.push_back(i);
        }
    if (queue.empty()) return v; // in no room: the frustum alone
    // Each room's rectangle only grows, so the walk ends; a rectangle is the
    // union of every way in, which can only show more than the exact shape.
    size_t steps = 0;
    while (!queue.empty()) {
        if (++steps > kStepsPerCell * seen.size()) return View{};
        const size_t from = queue.front();
        queue.pop_front();
        for (int pi : portalsOf_[from]) {
            const Portal& p = portals_[static_cast<size_t>(pi)];
            const size_t to = slot(p.a) == from ? slot(p.b) : slot(p.a);
            const Vec3 corners[4] = {p.corners[0], p.corners[1], p.corners[2], p.corners[3]};
            const Rect through = intersect(seen[from], project(viewProj, corners, kQuadEdges));
            if (through.empty() || covers(seen[to], through)) continue;
            seen[to] = unite(seen[to], through);
            queue.push_back(to);
        }
    }
    v.cells_ = this;
    v.viewProj_ = viewProj;
    v.seen_ = std::move(seen);
    return v;
}

bool VisibilityCells::View::hidden(const Bounds& b) const {
    if (!cells_) return false;
    const std::vector<Cell>& cells = cells_->cells_;
    const Vec3 corners[8] = {{b.min.x, b.min.y, b.min.z}, {b.max.x, b.min.y, b.min.z}, {b.min.x, b.max.y, b.min.z},
                             {b.max.x, b.max.y, b.min.z}, {b.min.x, b.min.y, b.max.z}, {b.max.x, b.min.y, b.max.z},
                             {b.min.x, b.max.y, b.max.z}, {b.max.x, b.max.y, b.max.z}};
    const Rect onScreen = project(viewProj_, corners, kBoxEdges);
    const auto shows = [&](const Rect& seen) { return !seen.empty() && !intersect(seen, onScreen).empty(); };
    for (size_t i = 0; i < cells.size(); ++i)
        if (inside(cells[i].box, b)) return !shows(seen_[i]);
    // Across rooms or outside them: what shows of it lies in a room it
    // reaches into or outside every room, so it is seen through one of those.
    if (shows(seen_.back())) return false;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Bounds& c = cells[i].box;
        const bool meets = b.min.x <= c.max.x && b.max.x >= c.min.x && b.min.y <= c.max.y && b.max.y >= c.min.y &&
                           b.min.z <= c.max.z && b.max.z >= c.min.z;
        if (meets && shows(seen_[i])) return false;
    }
    return true;
}

} // namespace morva
