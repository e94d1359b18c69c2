// Stairs: steps to look at, one sloped collider to walk on, rails on open sides.
#include <cmath>
#include <numbers>

#include "housegen/Build.h"
#include "housegen/SceneJson.h"

namespace morva::housegen {

namespace {

constexpr double kDeg = 180 / std::numbers::pi;

// A box whose local z runs along the flight's slope, centred between two points of the
// slope line and lifted by `up` (perpendicular to the slope).
Json slopedBox(const std::string& name, double x, double z0, double y0, double z1, double y1, V3 size, double up) {
    const double dz = z1 - z0, dy = y1 - y0, len = std::sqrt(dz * dz + dy * dy);
    const double angle = std::atan2(dy, dz);
    // Normal of the slope, pointing up.
    const V3 n{0, dz / len, -dy / len};
    Json o = object(name, V3{x, (y0 + y1) / 2, (z0 + z1) / 2} + n * up);
    o["rotation"] = vec(-angle * kDeg, 0, 0);
    o["scale"] = vec(size.x, size.y, size.z > 0 ? size.z : len);
    return o;
}

} // namespace

void buildStairs(const Plan& plan, Json& house) {
    for (const Stair& s : plan.stairs) {
        Json& g = group(groupAt(house, s.level), s.name);
        const double dir = s.zEnd > s.zStart ? 1 : -1;
        const double tread = std::abs(s.zEnd - s.zStart) / s.steps, rise = (s.yTop - s.yBottom) / s.steps;
        for (int i = 0; i < s.steps; ++i) {
            const double za = s.zStart + dir * tread * i, zb = za + dir * tread;
            addChild(g, box("Step", {s.x0, s.yBottom, std::min(za, zb)},
                            {s.x1, s.yBottom + rise * (i + 1), std::max(za, zb)}, s.tread, false));
        }
        // What feet and the navigation mesh meet: a ramp from the foot to the top edge,
        // at most one riser under the treads. Its name tells Morva she is on the stairs.
        Json ramp = slopedBox("StairColliderC", (s.x0 + s.x1) / 2, s.zStart, s.yBottom, s.zEnd, s.yTop,
                              {s.x1 - s.x0, 0.2, 0}, -0.1);
        addComponent(ramp, boxCollider());
        addChild(g, ramp);
        auto rail = [&](double x) {
            Json r = slopedBox("StairRail", x, s.zStart, s.yBottom, s.zEnd, s.yTop, {0.08, 1.15, 0}, 0.575);
            addComponent(r, renderer(look::darkWood()));
            addComponent(r, boxCollider());
            addChild(g, r);
        };
        if (s.railWest) rail(s.x0 + 0.04);
        if (s.railEast) rail(s.x1 - 0.04);
    }
    for (const Rail& r : plan.rails) {
        Json& g = group(groupAt(house, r.level), "Rails");
        const double t = 0.05;
        V3 mn{std::min(r.from.x, r.to.x) - t, r.from.y, std::min(r.from.z, r.to.z) - t};
        V3 mx{std::max(r.from.x, r.to.x) + t, r.from.y + r.height, std::max(r.from.z, r.to.z) + t};
        addChild(g, box(r.name, mn, mx, look::darkWood(), true));
    }
}

} // namespace morva::housegen
