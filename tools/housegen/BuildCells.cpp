// The rooms as closed cells and the openings between them as portals, for the
// renderer to draw only what can be seen from the room the camera is in.
#include <cmath>

#include "housegen/Build.h"

namespace morva::housegen {

namespace {

constexpr double kSlack = 0.01; // rounding of the written numbers

bool near(double a, double b) { return std::abs(a - b) < 1e-6; }

// Rooms without a ceiling of their own (and not closed by the roof) are open
// to what is above: they are left out, so they count as outside.
bool closed(const Room& r) { return r.ceiling || r.underRoof; }

// The room behind an opening on the same floor, or -1 (outside).
int behind(const Plan& p, const std::vector<int>& cellOf, const Opening& o, const Room& room) {
    const double y = p.floorY(room);
    for (size_t i = 0; i < p.rooms.size(); ++i) {
        const Room& other = p.rooms[i];
        if (&other == &room || !near(p.floorY(other), y)) continue;
        const Rect& a = room.r;
        const Rect& b = other.r;
        bool touches = false;
        switch (o.side) {
            case Side::South: touches = near(b.z1, a.z0) && b.x0 < o.at && o.at < b.x1; break;
            case Side::North: touches = near(b.z0, a.z1) && b.x0 < o.at && o.at < b.x1; break;
            case Side::West: touches = near(b.x1, a.x0) && b.z0 < o.at && o.at < b.z1; break;
            case Side::East: touches = near(b.x0, a.x1) && b.z0 < o.at && o.at < b.z1; break;
        }
        if (touches) return cellOf[i];
    }
    return -1;
}

Json portal(int a, int b, V3 c0, V3 c1, V3 c2, V3 c3) {
    return Json{{"rooms", Json::array({a, b})}, {"corners", Json::array({vec(c0), vec(c1), vec(c2), vec(c3)})}};
}

} // namespace

Json buildCells(const Plan& p) {
    std::vector<int> cellOf(p.rooms.size(), -1);
    Json rooms = Json::array();
    for (size_t i = 0; i < p.rooms.size(); ++i) {
        const Room& r = p.rooms[i];
        if (!closed(r) || !p.level(r.level)) continue;
        cellOf[i] = static_cast<int>(rooms.size());
        // From the wall centre lines, the floor boards' underside and the
        // ceiling's top: what lies inside is seen only from within or
        // through an opening.
        const double y = p.floorY(r),
                     top = y + p.roomHeight(r) + (r.ceiling && !r.underRoof ? kSlab - kFloorBoards : 0);
        rooms.push_back(Json{{"name", r.level + "/" + r.name},
                             {"min", vec(r.r.x0 - kSlack, y - kFloorBoards - kSlack, r.r.z0 - kSlack)},
                             {"max", vec(r.r.x1 + kSlack, top + kSlack, r.r.z1 + kSlack)}});
    }
    Json portals = Json::array();
    for (const Opening& o : p.openings) {
        const Room* room = p.room(o.room);
        if (!room) continue;
        const int a = cellOf[static_cast<size_t>(room - p.rooms.data())];
        const int b = behind(p, cellOf, o, *room);
        if (a < 0 && b < 0) continue;
        const double y0 = p.floorY(*room) + o.bottom, y1 = p.floorY(*room) + o.top;
        const double u0 = o.at - o.width / 2, u1 = o.at + o.width / 2;
        const Rect& r = room->r;
        if (o.side == Side::South || o.side == Side::North) {
            const double z = o.side == Side::South ? r.z0 : r.z1;
            portals.push_back(portal(a, b, {u0, y0, z}, {u1, y0, z}, {u1, y1, z}, {u0, y1, z}));
        } else {
            const double x = o.side == Side::West ? r.x0 : r.x1;
            portals.push_back(portal(a, b, {x, y0, u0}, {x, y0, u1}, {x, y1, u1}, {x, y1, u0}));
        }
    }
    // Under the roof the room's box stops at the walls' height: the roof
    // space above counts as outside, seen through the box's top.
    for (size_t i = 0; i < p.rooms.size(); ++i) {
        const Room& r = p.rooms[i];
        if (cellOf[i] < 0 || !r.underRoof) continue;
        const double y = p.floorY(r) + p.roomHeight(r);
        portals.push_back(
            portal(cellOf[i], -1, {r.r.x0, y, r.r.z0}, {r.r.x1, y, r.r.z0}, {r.r.x1, y, r.r.z1}, {r.r.x0, y, r.r.z1}));
    }
    // Stair wells: the hole in a floor opens onto the room under it.
    for (size_t i = 0; i < p.rooms.size(); ++i) {
        const Room& r = p.rooms[i];
        const double y = p.floorY(r) - kFloorBoards;
        for (const Rect& h : r.floorHoles) {
            int below = -1;
            for (size_t j = 0; j < p.rooms.size(); ++j) {
                const Room& u = p.rooms[j];
                if (near(p.floorY(u) + p.roomHeight(u) + kSlab, p.floorY(r)) && u.r.overlaps(h)) below = cellOf[j];
            }
            if (cellOf[i] < 0 && below < 0) continue;
            portals.push_back(
                portal(cellOf[i], below, {h.x0, y, h.z0}, {h.x1, y, h.z0}, {h.x1, y, h.z1}, {h.x0, y, h.z1}));
        }
    }
    return Json{{"rooms", rooms}, {"portals", portals}};
}

} // namespace morva::housegen
