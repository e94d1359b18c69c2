/*
 * Cuts rectangular holes out of a floor-plan rectangle. subtract clips the holes to the outer
 * rectangle, lays a grid along their edges, drops the cells inside a hole and joins the rest,
 * first along x, then along z. Cuts and joins treat edges closer than 1e-6 as one.
 */
#include "housegen/Geometry.h"

#include <algorithm>
#include <cmath>

namespace morva::housegen {

Rect Rect::clippedTo(const Rect& o) const {
    Rect r{std::max(x0, o.x0), std::max(z0, o.z0), std::min(x1, o.x1), std::min(z1, o.z1)};
    // Rectangles that don't meet would come out inverted; zero width makes empty() true, so
    // subtract drops the hole.
    if (r.x1 < r.x0) r.x1 = r.x0;
    if (r.z1 < r.z0) r.z1 = r.z0;
    return r;
}

namespace {
// Two nearly equal cuts would leave a sliver cell between them.
void addCut(std::vector<double>& cuts, double v) {
    for (double c : cuts)
        if (std::abs(c - v) < 1e-6) return;
    cuts.push_back(v);
}
} // namespace

std::vector<Rect> subtract(const Rect& outer, const std::vector<Rect>& holes) {
    std::vector<Rect> clipped;
    for (const Rect& h : holes) {
        Rect c = h.clippedTo(outer);
        if (!c.empty()) clipped.push_back(c);
    }
    if (clipped.empty()) return {outer};
    std::vector<double> xs{outer.x0, outer.x1}, zs{outer.z0, outer.z1};
    for (const Rect& h : clipped) {
        addCut(xs, h.x0);
        addCut(xs, h.x1);
        addCut(zs, h.z0);
        addCut(zs, h.z1);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(zs.begin(), zs.end());
    // Each row of cells becomes runs of free cells; equal runs of adjacent rows merge.
    std::vector<Rect> open;
    for (size_t j = 0; j + 1 < zs.size(); ++j) {
        std::vector<Rect> row;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            // No hole edge crosses a cell, so its midpoint speaks for all of it.
            const double mx = (xs[i] + xs[i + 1]) * 0.5, mz = (zs[j] + zs[j + 1]) * 0.5;
            bool inHole = false;
            for (const Rect& h : clipped)
                if (h.containsPoint(mx, mz)) inHole = true;
            if (inHole) continue;
            if (!row.empty() && std::abs(row.back().x1 - xs[i]) < 1e-6) row.back().x1 = xs[i + 1];
            else row.push_back({xs[i], zs[j], xs[i + 1], zs[j + 1]});
        }
        for (const Rect& r : row) {
            bool merged = false;
            // A 4 by 4 outer with a hole from 1 to 2 both ways gives four rectangles: the full
            // rows below and above stay apart, because the split row lies between them.
            for (Rect& o : open)
                if (std::abs(o.z1 - r.z0) < 1e-6 && std::abs(o.x0 - r.x0) < 1e-6 && std::abs(o.x1 - r.x1) < 1e-6) {
                    o.z1 = r.z1;
                    merged = true;
                    break;
                }
            if (!merged) open.push_back(r);
        }
    }
    return open;
}

} // namespace morva::housegen
