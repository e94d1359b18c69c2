/*
 * Builds simple solids as triangles appended to a MeshData: turned profiles, extruded outlines,
 * rounded boxes and tubes along a path. Each builder writes its vertices through addVertex and its
 * faces through addTriangle, which settles the winding from a rough outward direction. Nothing is
 * cleared first, so several calls can pile shapes into one mesh, and a caller can note the vertex
 * count beforehand to move just the new part. The builders leave the bounds alone, so these must
 * be computed once the last shape is in. The rescaling to a unit cube works on the whole mesh, so
 * it belongs after them.
 */
#include "propgen/MeshKit.h"

#include <algorithm>
#include <cmath>

namespace morva::propgen {

namespace {

constexpr float kTurnPi = 3.14159265f;

// Grows positions, normals and uvs together, because one index addresses all three. A normal too
// short to normalise becomes straight up instead of NaN.
uint32_t addVertex(MeshData& m, Vec3 p, Vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3(0, 1, 0));
    m.uvs.push_back(Vec2(0));
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// A triangle turned so that it faces away from `inside`.
void addTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    // Reads the corners back from the mesh, so they must be added first. Only the sign against
    // outward counts, so the hint need not be exact or of unit length.
    const Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

} // namespace

// The profile needs at least two points, and neighbouring points must differ, or a segment has no
// direction to normalise. List it from the bottom up along the outside: the order decides which
// side is out.
void lathe(MeshData& m, const std::vector<Turn>& profile, int segments) {
    // Normals across the profile: the mean of the two segments at a point, so
    // turned curves shade smoothly, but at a sharp turn (a rim, a shoulder)
    // each side keeps its own, from a ring of its own.
    const size_t n = profile.size();
    auto segmentNormal = [&](size_t i) { // of the segment from point i to i + 1: (radial, up)
        // The direction turned a quarter: a wall going straight up, (0, 1), gives (1, 0), outward;
        // a step inward at one height, (-1, 0), gives (0, 1), up.
        const Vec2 along = glm::normalize(Vec2(profile[i + 1].r - profile[i].r, profile[i + 1].y - profile[i].y));
        return Vec2(along.y, -along.x);
    };
    auto ringAt = [&](size_t i, Vec2 out) {
        const auto first = static_cast<uint32_t>(m.positions.size());
        for (int s = 0; s < segments; ++s) {
            const float a = 2 * kTurnPi * float(s) / float(segments);
            const Vec3 dir(std::sin(a), 0, std::cos(a));
            addVertex(m, dir * profile[i].r + Vec3(0, profile[i].y, 0), dir * out.x + Vec3(0, out.y, 0));
        }
        return first;
    };
    std::vector<uint32_t> below(n), above(n); // the ring a point gives the band under it and over it
    for (size_t i = 0; i < n; ++i) {
        // The end points have one segment and use it for both sides, so they get a single ring.
        const Vec2 in = i > 0 ? segmentNormal(i - 1) : segmentNormal(0);
        const Vec2 out = i + 1 < n ? segmentNormal(i) : in;
        // A wall (1, 0) meeting a flat top (0, 1) gives 0 and is split into two rings; a 45 degree
        // bevel gives about 0.71 and shares one.
        if (glm::dot(in, out) < 0.64f) { // sharper than about 50 degrees
            below[i] = ringAt(i, in);
            above[i] = ringAt(i, out);
        } else {
            below[i] = above[i] = ringAt(i, glm::normalize(in + out));
        }
    }
    std::vector<uint32_t>& ring = above;
    for (size_t i = 0; i + 1 < n; ++i)
        for (int s = 0; s < segments; ++s) {
            // The last face wraps round to vertex 0 of the same ring, so the seam needs no doubled
            // vertices.
            const uint32_t s0 = static_cast<uint32_t>(s), s1 = static_cast<uint32_t>((s + 1) % segments);
            const Vec2 sn = segmentNormal(i);
            const float a = 2 * kTurnPi * (float(s) + 0.5f) / float(segments);
            const Vec3 outward = Vec3(std::sin(a), 0, std::cos(a)) * sn.x + Vec3(0, sn.y, 0);
            addTriangle(m, above[i] + s0, above[i] + s1, below[i + 1] + s1, outward);
            addTriangle(m, above[i] + s0, below[i + 1] + s1, below[i + 1] + s0, outward);
        }
    auto cap = [&](size_t i, float up) {
        // An end on the axis is already closed by its ring shrinking to a point. Any other end
        // gets a flat disc with its own vertices, so its normals do not blend with the wall's.
        if (profile[i].r <= 1e-4f) return;
        const uint32_t centre = addVertex(m, {0, profile[i].y, 0}, {0, up, 0});
        std::vector<uint32_t> flat;
        for (int s = 0; s < segments; ++s) flat.push_back(addVertex(m, m.positions[ring[i] + static_cast<uint32_t>(s)], {0, up, 0}));
        for (int s = 0; s < segments; ++s)
            addTriangle(m, centre, flat[static_cast<size_t>(s)], flat[static_cast<size_t>((s + 1) % segments)], {0, up, 0});
    };
    cap(0, -1);
    cap(n - 1, 1);
}

// The outline's second coordinate becomes z. It must run so that (side.y, -side.x) points outward:
// the edge (0, 0) to (1, 0) of a unit square gives (0, -1), away from the square. Only the y1 end
// is bevelled.
void extrude(MeshData& m, const std::vector<Vec2>& outline, float y0, float y1, float bevel) {
    Vec2 centre(0);
    for (Vec2 p : outline) centre += p;
    centre /= float(outline.size());
    const size_t n = outline.size();
    // Moves a corner towards the mean point, not square to its edges, so the bevel must stay
    // shorter than that distance.
    auto inset = [&](Vec2 p) { return p + glm::normalize(centre - p) * bevel; };
    // Sides, flat per face; the bevel from the top edge up and in.
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        const Vec2 side = glm::normalize(b - a);
        const Vec3 out(side.y, 0, -side.x);
        const float top = y1 - bevel;
        const uint32_t v0 = addVertex(m, {a.x, y0, a.y}, out), v1 = addVertex(m, {b.x, y0, b.y}, out),
                       v2 = addVertex(m, {b.x, top, b.y}, out), v3 = addVertex(m, {a.x, top, a.y}, out);
        const Vec3 face(out.x, 0, out.z);
        addTriangle(m, v0, v1, v2, face);
        addTriangle(m, v0, v2, v3, face);
        if (bevel > 0) {
            const Vec2 ia = inset(a), ib = inset(b);
            const Vec3 bn = glm::normalize(out + Vec3(0, 1, 0));
            const uint32_t w0 = addVertex(m, {a.x, top, a.y}, bn), w1 = addVertex(m, {b.x, top, b.y}, bn),
                           w2 = addVertex(m, {ib.x, y1, ib.y}, bn), w3 = addVertex(m, {ia.x, y1, ia.y}, bn);
            addTriangle(m, w0, w1, w2, bn);
            addTriangle(m, w0, w2, w3, bn);
        }
    }
    for (int end = 0; end < 2; ++end) {
        const float y = end == 0 ? y0 : y1;
        const Vec3 up(0, end == 0 ? -1.0f : 1.0f, 0);
        // The ends are fans about the mean point, so the outline must be convex, or at least have
        // every edge in plain view of that point.
        const uint32_t c = addVertex(m, {centre.x, y, centre.y}, up);
        std::vector<uint32_t> rim;
        for (Vec2 p : outline) {
            const Vec2 q = end == 1 && bevel > 0 ? inset(p) : p;
            rim.push_back(addVertex(m, {q.x, y, q.y}, up));
        }
        for (size_t i = 0; i < n; ++i) addTriangle(m, c, rim[i], rim[(i + 1) % n], up);
    }
}

// Needs steps of at least 1, as it divides by it, and r no more than half the shortest side, or
// the inner box turns inside out.
void roundedBox(MeshData& m, Vec3 mn, Vec3 mx, float r, int steps) {
    // Each face a grid pushed out onto the rounded box: the point clamped to
    // the inner box, then out by r along the way from it.
    const Vec3 lo = mn + Vec3(r), hi = mx - Vec3(r);
    // With steps = 1 this is 3 cells, so the grid points lie at mn, mn + r, mx - r and mx.
    const int cells = 2 * steps + 1; // rounded edges on both sides of a flat middle
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::vector<uint32_t> grid;
            for (int j = 0; j <= cells; ++j)
                for (int i = 0; i <= cells; ++i) {
                    Vec3 p;
                    p[axis] = sign < 0 ? mn[axis] : mx[axis];
                    p[u] = i <= steps ? mn[u] + r * float(i) / float(steps) : hi[u] + r * float(i - steps - 1) / float(steps);
                    p[v] = j <= steps ? mn[v] + r * float(j) / float(steps) : hi[v] + r * float(j - steps - 1) / float(steps);
                    // At a corner d is (r, r, r), about 1.73 r long, and is drawn back to r. Two
                    // faces compute the same point and normal along their common edge, so they
                    // meet without a crack.
                    const Vec3 q = glm::clamp(p, lo, hi);
                    const Vec3 d = p - q;
                    const Vec3 dir = glm::length(d) > 1e-6f ? glm::normalize(d) : Vec3(0);
                    Vec3 n = dir;
                    if (glm::length(n) < 0.5f) n[axis] = float(sign);
                    Vec3 pos = q + dir * r;
                    // Happens when r is 0: the point stays put and the face keeps its flat normal,
                    // giving a plain box.
                    if (glm::length(d) < 1e-6f) pos = p;
                    grid.push_back(addVertex(m, pos, n));
                }
            const int row = cells + 1;
            for (int j = 0; j < cells; ++j)
                for (int i = 0; i < cells; ++i) {
                    const uint32_t a = grid[static_cast<size_t>(j * row + i)], b = grid[static_cast<size_t>(j * row + i + 1)],
                                   c = grid[static_cast<size_t>((j + 1) * row + i + 1)],
                                   d = grid[static_cast<size_t>((j + 1) * row + i)];
                    Vec3 outward(0);
                    outward[axis] = float(sign);
                    addTriangle(m, a, b, c, outward);
                    addTriangle(m, a, c, d, outward);
                }
        }
}

// Needs two or more points, with a radius for each. A point's neighbours must not coincide, or
// there is no direction to normalise.
void tubeAlong(MeshData& m, const std::vector<Vec3>& points, const std::vector<float>& radii, int segments) {
    const size_t n = points.size();
    std::vector<uint32_t> rings;
    // The first side square to the path: across x unless the path starts along x.
    const Vec3 start = glm::normalize(points[std::min<size_t>(1, n - 1)] - points[0]);
    Vec3 side = std::abs(start.x) > 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    for (size_t i = 0; i < n; ++i) {
        // Inner points take the direction from the previous point to the next, so a ring at a bend
        // stands midway between its two stretches; the ends use their single stretch.
        const Vec3 along = glm::normalize(points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0]);
        // A frame carried along the path, so the rings do not twist.
        side = glm::normalize(side - along * glm::dot(side, along) + Vec3(1e-6f));
        const Vec3 up = glm::cross(along, side);
        rings.push_back(static_cast<uint32_t>(m.positions.size()));
        for (int s = 0; s < segments; ++s) {
            const float a = 2 * kTurnPi * float(s) / float(segments);
            const Vec3 d = side * std::cos(a) + up * std::sin(a);
            addVertex(m, points[i] + d * radii[i], d);
        }
    }
    for (size_t i = 0; i + 1 < n; ++i)
        for (int s = 0; s < segments; ++s) {
            const uint32_t s0 = static_cast<uint32_t>(s), s1 = static_cast<uint32_t>((s + 1) % segments);
            const Vec3 out = m.normals[rings[i] + s0] + m.normals[rings[i] + s1];
            addTriangle(m, rings[i] + s0, rings[i] + s1, rings[i + 1] + s1, out);
            addTriangle(m, rings[i] + s0, rings[i + 1] + s1, rings[i + 1] + s0, out);
        }
    for (int end = 0; end < 2; ++end) {
        const size_t i = end == 0 ? 0 : n - 1;
        const Vec3 dir = glm::normalize(end == 0 ? points[0] - points[1] : points[n - 1] - points[n - 2]);
        // The tip lies 0.6 of the radius beyond the path's end, so a tube is longer than its path:
        // a radius of 0.015 adds 0.009. The cone reuses the end ring, so the shading runs on over
        // it.
        const uint32_t tip = addVertex(m, points[i] + dir * radii[i] * 0.6f, dir);
        for (int s = 0; s < segments; ++s) {
            const uint32_t s0 = static_cast<uint32_t>(s), s1 = static_cast<uint32_t>((s + 1) % segments);
            addTriangle(m, tip, rings[i] + s0, rings[i] + s1, dir + m.normals[rings[i] + s0]);
        }
    }
}

// Scales each axis by itself to fill a unit cube about the origin, so the proportions are lost.
// The lower limit on size keeps a flat axis from dividing by zero.
void fitUnit(MeshData& m) {
    m.computeBounds();
    const Vec3 size = glm::max(m.bounds.max - m.bounds.min, Vec3(1e-6f)), mid = m.bounds.center();
    for (Vec3& p : m.positions) p = (p - mid) / size;
    // Normals follow the inverse of the scale.
    for (Vec3& n : m.normals) n = glm::normalize(n * size);
    m.boxMapped = true;
    m.computeBounds();
}

} // namespace morva::propgen
