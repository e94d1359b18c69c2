// Floors, ceilings, walls with their openings, and the roof.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "housegen/Build.h"
#include "housegen/SceneJson.h"

namespace morva::housegen {

namespace {

// Turns a floor plan into the scene's static building: floor and ceiling boxes, walls with holes
// where openings lie, casings, panes and sloped roof slabs. Each room builds only the half of a
// wall on its own side of the room edge, and the facade fills the other half where no neighbour
// does. Openings are found by geometry, so one declared by a single room also cuts its neighbour's
// half. Rooms come first, then openings, then roofs, all writing into named groups of one JSON
// tree, while leaves and gratings that move go to a separate list.
constexpr double kEps = 1e-6;
// The ceiling fills the slab below the next floor's boards: its top at y + h + kSlab -
// kFloorBoards is just where those boards begin.
constexpr double kCeilingThickness = kSlab - kFloorBoards;
constexpr double kTrim = 0.09;      // door and window casings
constexpr double kTrimDepth = 0.03; // how far they stand off the wall

// Plan coordinates are sums of doubles, so edges and floor heights that should coincide are
// matched with a tolerance, never with ==.
bool same(double a, double b) { return std::abs(a - b) < kEps; }

// A room edge as a wall line: along x (south, north) at z = c, or along z at x = c.
struct Edge {
    bool alongX = true;
    // c is the fixed coordinate; a to b is the extent along the wall in world coordinates, with a
    // below b as long as the rectangle's corners are ordered.
    double c = 0, a = 0, b = 0;
    int inward = 1; // +1: the room lies towards larger coordinates
};

Edge edgeOf(const Rect& r, Side s) {
    switch (s) {
        case Side::South: return {true, r.z0, r.x0, r.x1, +1};
        case Side::North: return {true, r.z1, r.x0, r.x1, -1};
        case Side::West: return {false, r.x0, r.z0, r.z1, +1};
        case Side::East: return {false, r.x1, r.z0, r.z1, -1};
    }
    // Reached only by a value outside the four sides.
    return {};
}

const char* sideName(Side s) {
    switch (s) {
        case Side::South: return "South";
        case Side::North: return "North";
        case Side::West: return "West";
        case Side::East: return "East";
    }
    return "";
}

constexpr Side kSides[] = {Side::South, Side::North, Side::West, Side::East};

// A point given along the wall (u), across it (v, from the line) and up (y).
V3 wallPoint(const Edge& e, double u, double v, double y) { return e.alongX ? V3{u, y, e.c + v} : V3{e.c + v, y, u}; }

struct Gap {
    // World coordinates, not offsets from the wall's start, so one gap can be tested against walls
    // of different rooms.
    double u0, u1; // along the wall
    double y0, y1; // world heights of the hole
};

struct WallPiece {
    Edge edge;
    // Measured from the room edge, so 0 to kWall / 2 is the half on the larger-coordinate side and
    // -kWall / 2 to 0 the other.
    double v0, v1; // across the line, v0 < v1
    double u0, u1;
    double yBottom;
    // Evaluated only at the ends of a span. Without strips only the start is asked, so a top that
    // varies along the wall needs strip > 0.
    std::function<double(double)> top; // world top at a point along the wall
    double strip = 0;                  // > 0: cut into strips this wide, each with its own top (under a roof)
};

// Solid boxes of a wall stretch with the gaps left out.
void emitWall(Json& parent, const std::string& name, const WallPiece& w, const std::vector<Gap>& gaps,
              const Surface& s) {
    std::vector<std::pair<double, double>> spans;
    if (w.strip > 0) {
        // Rounds up, so strips are never wider than asked: 3.2 at 0.5 gives 7 strips of about
        // 0.457. The 1e-9 keeps an exact multiple such as 3.0 from gaining an extra strip through
        // rounding error.
        const int n = std::max(1, static_cast<int>(std::ceil((w.u1 - w.u0) / w.strip - 1e-9)));
        for (int i = 0; i < n; ++i) spans.push_back({w.u0 + (w.u1 - w.u0) * i / n, w.u0 + (w.u1 - w.u0) * (i + 1) / n});
    } else {
        spans.push_back({w.u0, w.u1});
    }
    auto put = [&](double u0, double u1, double y0, double y1) {
        // Drops slivers and the empty or negative pieces the gap loop produces, for instance the
        // part below a door whose bottom is at the wall's bottom. The loop relies on this instead
        // of testing each case.
        if (u1 - u0 < 0.01 || y1 - y0 < 0.01) return;
        V3 a = wallPoint(w.edge, u0, w.v0, y0), b = wallPoint(w.edge, u1, w.v1, y1);
        V3 mn{std::min(a.x, b.x), y0, std::min(a.z, b.z)}, mx{std::max(a.x, b.x), y1, std::max(a.z, b.z)};
        addChild(parent, box(name, mn, mx, s, true));
    };
    for (auto [s0, s1] : spans) {
        // Under a roof the strip's top is the roof above its higher end, so no gap shows.
        const double top = w.strip > 0 ? std::max(w.top(s0), w.top(s1)) : w.top(s0);
        // Everything left of the cursor is already built or belongs to a gap.
        double cursor = s0;
        std::vector<Gap> mine;
        for (const Gap& g : gaps)
            if (g.u1 > s0 + kEps && g.u0 < s1 - kEps) mine.push_back(g);
        // The cursor only moves forward, so the gaps must come in order along the wall.
        std::sort(mine.begin(), mine.end(), [](const Gap& x, const Gap& y) { return x.u0 < y.u0; });
        for (const Gap& g : mine) {
            // A gap may cross several strips; each strip cuts out only its own share.
            const double g0 = std::max(g.u0, s0), g1 = std::min(g.u1, s1);
            put(cursor, g0, w.yBottom, top);
            // Solid below and above the hole. With a wall 0 to 4 long and 2.5 high and a gap 1 to
            // 2 at heights 0.9 to 2.1, the boxes are 0 to 1 full height, 1 to 2 from 0 to 0.9 and
            // from 2.1 to 2.5, then 2 to 4 full height. The min and max keep a hole beyond the
            // wall's top or bottom from pushing boxes outside it.
            put(g0, g1, w.yBottom, std::min(g.y0, top));
            put(g0, g1, std::max(g.y1, w.yBottom), top);
            cursor = std::max(cursor, g1);
        }
        put(cursor, s1, w.yBottom, top);
    }
}

struct ShellContext {
    const Plan& plan;
    Json& house;

    // Compares wall line and floor height but not which room owns the opening or which way it
    // faces; that is how both halves of a shared wall get the same hole. Gaps beyond the wall's
    // ends may be returned too, and emitWall filters them out.
    std::vector<Gap> gapsOn(const Edge& e, double floorY) const {
        std::vector<Gap> out;
        for (const Opening& o : plan.openings) {
            const Room* r = plan.room(o.room);
            // An opening that names an unknown room is skipped here, as it is in opening().
            if (!r || !same(plan.floorY(*r), floorY)) continue;
            const Edge oe = edgeOf(r->r, o.side);
            if (oe.alongX != e.alongX || !same(oe.c, e.c)) continue;
            out.push_back({o.at - o.width / 2, o.at + o.width / 2, floorY + o.bottom, floorY + o.top});
        }
        return out;
    }

    // Stretches of a room edge with no room on the other side, on the same floor height.
    std::vector<std::pair<double, double>> exposed(const Room& room, Side side) const {
        // Starts with the whole edge and cuts away each neighbour's facing edge. An edge 0 to 10
        // with a neighbour along 3 to 6 leaves 0 to 3 and 6 to 10; a fully covered edge leaves no
        // runs.
        const Edge e = edgeOf(room.r, side);
        std::vector<std::pair<double, double>> runs{{e.a, e.b}};
        const double y = plan.floorY(room);
        for (const Room& other : plan.rooms) {
            // The room itself is recognised by address, so the argument must be an element of
            // plan.rooms and not a copy.
            if (&other == &room || !same(plan.floorY(other), y)) continue;
            for (Side os : kSides) {
                const Edge oe = edgeOf(other.r, os);
                // Only an edge facing the opposite way lies on the other side of this wall; one
                // facing the same way belongs to a room on this side.
                if (oe.alongX != e.alongX || !same(oe.c, e.c) || oe.inward == e.inward) continue;
                std::vector<std::pair<double, double>> next;
                for (auto [a, b] : runs) {
                    // No overlap, or the two only touch at an end: the run stays whole.
                    if (oe.b <= a + kEps || oe.a >= b - kEps) {
                        next.push_back({a, b});
                        continue;
                    }
                    if (oe.a > a + kEps) next.push_back({a, oe.a});
                    if (oe.b < b - kEps) next.push_back({oe.b, b});
                }
                runs = next;
            }
        }
        return runs;
    }

    // The first overlapping roof wins. The pointer leads into plan.roofs, and the wall tops
    // capture it, so the plan must outlive their use.
    const Roof* roofOver(const Rect& r) const {
        for (const Roof& roof : plan.roofs)
            if (roof.r.overlaps(r)) return &roof;
        return nullptr;
    }

    std::vector<Rect> holesAbove(const Room& room) const {
        // Uses the room's own height, so the holes come from the floor resting directly on this
        // ceiling.
        const double above = plan.floorY(room) + plan.roomHeight(room) + kSlab;
        std::vector<Rect> holes;
        for (const Room& other : plan.rooms) {
            if (!same(plan.floorY(other), above)) continue;
            for (const Rect& h : other.floorHoles) holes.push_back(h);
        }
        return holes;
    }

    bool roomAbove(const Room& r) const {
        // Uses the level's height, unlike holesAbove, and dereferences the level unchecked: room()
        // calls this only after it has found the level.
        const double above = plan.floorY(r) + plan.level(r.level)->height + kSlab;
        for (const Room& o : plan.rooms)
            if (same(plan.floorY(o), above) && o.r.overlaps(r.r)) return true;
        return false;
    }

    void room(const Room& r) {
        const Level* level = plan.level(r.level);
        if (!level) return;
        Json& g = groupAt(house, level->name + "/" + r.name);
        const double y = level->y, h = plan.roomHeight(r);

        // The boards' upper face is at y, the height people walk on; floor holes such as
        // stairwells stay open.
        for (const Rect& f : subtract(r.r, r.floorHoles))
            addChild(g, box("Golv", {f.x0, y - kFloorBoards, f.z0}, {f.x1, y, f.z1}, r.finish.floor, true,
                            r.finish.floorTag));
        // Holes in the floor above are cut here too, or a stairwell would end at a closed ceiling.
        if (r.ceiling && !r.underRoof)
            for (const Rect& c : subtract(r.r, holesAbove(r)))
                addChild(g, box("Ceiling", {c.x0, y + h, c.z0}, {c.x1, y + h + kCeilingThickness, c.z1},
                                r.finish.ceiling, r.ceilingCollider));

        // Stays null for a room under no roof, and its walls then end flat at y + h.
        const Roof* roof = r.underRoof ? roofOver(r.r) : nullptr;
        for (Side s : kSides) {
            const Edge e = edgeOf(r.r, s);
            const std::vector<Gap> gaps = gapsOn(e, y);
            WallPiece inner{e, 0, 0, e.a, e.b, y, nullptr, 0};
            // v0 must stay below v1, so the half wall is 0 to kWall / 2 or -kWall / 2 to 0
            // depending on where the room lies.
            inner.v0 = e.inward > 0 ? 0 : -kWall / 2;
            inner.v1 = e.inward > 0 ? kWall / 2 : 0;
            const double innerFace = e.c + e.inward * kWall / 2;
            if (roof) {
                // Roof height changes with x only. A wall along x therefore needs strips to follow
                // the slope, while one along z has a single height, taken at its inner face.
                if (e.alongX) {
                    inner.top = [roof](double u) { return roof->heightAt(u); };
                    inner.strip = 0.5;
                } else {
                    const double t = roof->heightAt(innerFace);
                    inner.top = [t](double) { return t; };
                }
            } else {
                inner.top = [y, h](double) { return y + h; };
            }
            emitWall(g, std::string("Wall") + sideName(s), inner, gaps, r.finish.walls);

            if (!level->facade) continue;
            for (auto [a, b] : exposed(r, s)) {
                // The copy also keeps the roof-following top and strips for walls along x, which
                // is why the branches below leave that case alone.
                WallPiece outer = inner;
                outer.v0 = e.inward > 0 ? -kWall / 2 : 0;
                outer.v1 = e.inward > 0 ? 0 : kWall / 2;
                // Half a wall thickness more at each end closes the outer corner, where two
                // facades would otherwise meet only along an edge.
                outer.u0 = a - kWall / 2;
                outer.u1 = b + kWall / 2;
                // The facade may start below the floor to cover the storey's base. Gaps still
                // begin at their own heights, so the wall under a door stays solid.
                outer.yBottom = y - level->facadeBelow;
                if (!roof) {
                    // The facade runs up to the next storey's, or ends in a low parapet.
                    const double top = roomAbove(r) ? y + level->height : y + h + kCeilingThickness + 0.35;
                    outer.top = [top](double) { return top; };
                } else if (!e.alongX) {
                    const double t = roof->heightAt(e.c);
                    outer.top = [t](double) { return t; };
                }
                emitWall(g, std::string("Facade") + sideName(s), outer, gaps, level->outside);
            }
        }
    }

    // Casings on both faces of the wall around an opening.
    void casings(Json& g, const Edge& e, const Opening& o, double y, const Surface& s, bool head, bool sill) {
        const double u0 = o.at - o.width / 2, u1 = o.at + o.width / 2;
        const double yb = y + o.bottom, yt = y + o.top;
        for (int face : {-1, 1}) {
            // v1 lies farther from the wall line than v0 on both faces, so on the negative face it
            // is the smaller one; trim() sorts them.
            const double v0 = face * kWall / 2, v1 = v0 + face * kTrimDepth;
            auto trim = [&](double ua, double ub, double ya, double yb2) {
                V3 a = wallPoint(e, ua, std::min(v0, v1), ya), b = wallPoint(e, ub, std::max(v0, v1), yb2);
                addChild(g, box("Casing", {std::min(a.x, b.x), ya, std::min(a.z, b.z)},
                                {std::max(a.x, b.x), yb2, std::max(a.z, b.z)}, s, false));
            };
            // The uprights run past the opening by kTrim and fill the corners, so the head and
            // sill pieces span only u0 to u1. An opening 1 wide at 3 gets uprights at 2.41 to 2.5
            // and 3.5 to 3.59.
            trim(u0 - kTrim, u0, yb - (sill ? kTrim : 0), yt + (head ? kTrim : 0));
            trim(u1, u1 + kTrim, yb - (sill ? kTrim : 0), yt + (head ? kTrim : 0));
            if (head) trim(u0, u1, yt, yt + kTrim);
            if (sill) trim(u0, u1, yb - kTrim, yb);
        }
    }

    void opening(const Opening& o, std::vector<Movable>& movables) {
        const Room* r = plan.room(o.room);
        const Level* level = r ? plan.level(r->level) : nullptr;
        if (!r || !level) return;
        const Edge e = edgeOf(r->r, o.side);
        const double y = level->y;
        Json& g = group(groupAt(house, level->name + "/" + r->name), "Openings");
        const Surface trim = look::darkWood();
        const double u0 = o.at - o.width / 2, u1 = o.at + o.width / 2;
        switch (o.kind) {
            case OpeningKind::Door: {
                casings(g, e, o, y, trim, true, false);
                Movable m;
                m.name = o.name;
                m.tag = o.tag;
                m.kind = o.tag == "garageport" ? "garagedoor" : "door";
                m.note = o.note;
                // Leaves 0.02 free at each side; with the 0.01 lift below, the missing 0.03 of
                // height becomes 0.01 under the leaf and 0.02 over it.
                const double w = o.width - 0.04, hgt = o.top - o.bottom - 0.03;
                m.size = {w, hgt, o.tag == "garageport" ? 0.12 : 0.07};
                // The leaf's position is its hinge, not its centre, so pos and rot have to change
                // together with hingeAtEnd.
                const double hinge = o.hingeAtEnd ? u1 - 0.02 : u0 + 0.02;
                m.pos = wallPoint(e, hinge, 0, y + o.bottom + 0.01);
                // The base angle points the leaf from the hinge back across the opening: a half
                // turn apart for the two hinge ends, a quarter turn for walls along z. restAngle
                // is added on top.
                m.rot = {0, (e.alongX ? (o.hingeAtEnd ? 180.0 : 0.0) : (o.hingeAtEnd ? 90.0 : -90.0)) + o.restAngle, 0};
                m.surface = o.leaf.texture.empty() ? look::darkWood() : o.leaf;
                // These override the leaf's own surface, and the last match wins.
                if (o.tag == "steeldoorLocked") m.surface = look::rust();
                if (o.name == "SecretDoor") m.surface = look::cellarStone();
                if (o.tag == "garageport") m.surface = {"textures/metal.png", {0.45, 0.47, 0.45}, 0.8};
                movables.push_back(m);
                break;
            }
            case OpeningKind::Doorway: casings(g, e, o, y, trim, true, false); break;
            case OpeningKind::Window:
            case OpeningKind::JumpWindow: {
                casings(g, e, o, y, trim, true, true);
                const bool jump = o.kind == OpeningKind::JumpWindow;
                // Only a jump window keeps its own name and gets the "window" tag; the others
                // share one name and have an empty tag.
                const std::string name = jump ? o.name : "Window";
                // The pane is solid: a jump is the only way through.
                V3 a = wallPoint(e, u0, -0.02, y + o.bottom), b = wallPoint(e, u1, 0.02, y + o.top);
                Json pane = box(name, {std::min(a.x, b.x), a.y, std::min(a.z, b.z)},
                                {std::max(a.x, b.x), b.y, std::max(a.z, b.z)},
                                {"textures/glass.png", {0.55, 0.62, 0.66, 0.28}, 1}, true, jump ? "window" : "");
                // Depends on the component at index 0 being the one that takes the shader, so the
                // order in which box() adds components matters.
                pane["components"][0]["shader"] = "transparent";
                addChild(g, pane);
                // Glazing bars: one upright, one across.
                const double mid = (o.bottom + o.top) / 2;
                // The bars reach 0.04 to each side of the wall line and the pane 0.02, so they
                // stand out on both faces.
                V3 c = wallPoint(e, o.at - 0.03, -0.04, y + o.bottom), d = wallPoint(e, o.at + 0.03, 0.04, y + o.top);
                addChild(g, box("GlazingBar", {std::min(c.x, d.x), c.y, std::min(c.z, d.z)},
                                {std::max(c.x, d.x), d.y, std::max(c.z, d.z)}, trim, false));
                c = wallPoint(e, u0, -0.04, y + mid - 0.03), d = wallPoint(e, u1, 0.04, y + mid + 0.03);
                addChild(g, box("GlazingBar", {std::min(c.x, d.x), c.y, std::min(c.z, d.z)},
                                {std::max(c.x, d.x), d.y, std::max(c.z, d.z)}, trim, false));
                break;
            }
            case OpeningKind::Crawl: {
                casings(g, e, o, y, look::metal(), true, false);
                if (o.name == "GallerHole") {
                    Movable m;
                    m.name = o.name;
                    m.tag = "gallerhole";
                    m.kind = "grating";
                    m.note = "grating over the prison cell's crawl hole";
                    m.size = {o.width - 0.04, o.top - 0.03, 0.05};
                    // The minus sign puts the grating just beyond the wall face on the side away
                    // from the room that owns the opening.
                    m.pos = wallPoint(e, u0 + 0.02, -e.inward * (kWall / 2 + 0.04), y + 0.01);
                    m.rot = {0, e.alongX ? 0.0 : -90.0, 0};
                    m.surface = look::rust();
                    movables.push_back(m);
                }
                break;
            }
            case OpeningKind::Blocked: {
                // The opening has already cut its gap in both wall halves, so the bricks span the
                // full thickness. They start at the floor and do not use o.bottom.
                V3 a = wallPoint(e, u0, -kWall / 2, y), b = wallPoint(e, u1, kWall / 2, y + o.top);
                addChild(g, box(o.name, {std::min(a.x, b.x), a.y, std::min(a.z, b.z)},
                                {std::max(a.x, b.x), b.y, std::max(a.z, b.z)},
                                {"textures/brick.png", {0.7, 0.55, 0.48}, 0.5}, true));
                break;
            }
        }
    }

    void roof(const Roof& rf, Json& g, Json& inside) {
        const double t = 0.25;
        const double angle = std::atan(rf.slope);
        const Surface shingle{"textures/dark_wood.png", {0.42, 0.38, 0.38}, 0.8};
        for (int sideSign : {-1, 1}) {
            // The underside runs from the eave (plus overhang) up to the ridge.
            const double xEave = sideSign < 0 ? rf.r.x0 - rf.overhang : rf.r.x1 + rf.overhang;
            // The slope continues downwards past the wall, so the eave drops by slope times
            // overhang.
            const double yEave = rf.eaveY - rf.slope * rf.overhang;
            const double xRidge = rf.ridgeX(), yRidge = rf.heightAt(xRidge);
            // With the eave at 0, the ridge at 4, overhang 0.5 and slope 0.75, run is 4.5 and cos
            // is 0.8, so len is 5.625 + 0.05. The extra 0.05 makes the slabs overlap slightly at
            // the ridge.
            const double run = std::abs(xRidge - xEave), len = run / std::cos(angle) + 0.05;
            // Centre of the slab: middle of the underside, half the thickness along the normal.
            const V3 mid{(xEave + xRidge) / 2, (yEave + yRidge) / 2, rf.r.cz()};
            const V3 normal{sideSign * std::sin(angle), std::cos(angle), 0};
            Json slab = object(sideSign < 0 ? "RoofWest" : "RoofEast", mid + normal * (t / 2));
            // The west slab rises towards +x and turns by +angle, the east one by -angle, which
            // matches the lean of the normals.
            slab["rotation"] = vec(0, 0, -sideSign * angle * 180 / std::numbers::pi);
            slab["scale"] = vec(len, t, rf.r.depth() + 2 * rf.overhang);
            addComponent(slab, renderer(shingle));
            addComponent(slab, boxCollider());
            addComponent(slab, ignoredByNavigation());
            addChild(g, slab);
            // The boards seen from the attic, lit by its lamps (the roof outside is moonlit).
            Json lining = object("RoofBoards", mid - normal * 0.012);
            lining["rotation"] = slab["rotation"];
            lining["scale"] = vec(len - 2 * rf.overhang / std::cos(angle), 0.02, rf.r.depth());
            addComponent(lining, renderer({"textures/dark_wood.png", {0.62, 0.52, 0.44}, 0.7}));
            addChild(inside, lining);
        }
        const double yr = rf.heightAt(rf.ridgeX());
        // The slabs have square ends, so their upper edges part at the ridge: at slope 0.75 each
        // lies roughly 0.15 to the side. The cap covers that notch.
        Json ridge = box("RoofRidge", {rf.ridgeX() - 0.22, yr + 0.05, rf.r.z0 - rf.overhang},
                         {rf.ridgeX() + 0.22, yr + 0.38, rf.r.z1 + rf.overhang}, shingle, false);
        addChild(g, ridge);
    }
};

} // namespace

// Walks the path one name at a time, and a repeated call returns the same group. Empty parts are
// skipped, so "A//B" equals "A/B" and an empty path gives the root. The reference can dangle once
// a sibling is added to the same parent, or to a parent higher up.
Json& groupAt(Json& house, const std::string& path) {
    Json* at = &house;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) at = &group(*at, part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return *at;
}

void buildShell(const Plan& plan, Json& house, std::vector<Movable>& movables) {
    ShellContext ctx{plan, house};
    // Rooms first: each call fetches its group anew, so no reference is held while later rooms add
    // groups to the tree.
    for (const Room& r : plan.rooms) ctx.room(r);
    for (const Opening& o : plan.openings) ctx.opening(o, movables);
    if (plan.roofs.empty()) return;
    // Make the roof's group first: adding it to the root moves the root's children.
    groupAt(house, "Roof");
    Json& boards = groupAt(house, "Attic/RoofBoards");
    // The group exists by now, so this lookup adds nothing to the root and `boards` stays valid.
    Json& roofs = groupAt(house, "Roof");
    for (const Roof& rf : plan.roofs) ctx.roof(rf, roofs, boards);
}

} // namespace morva::housegen
