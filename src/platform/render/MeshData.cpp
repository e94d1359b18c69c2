/*
 * Generates the built-in shapes as indexed triangles and turns vertex data from scenes into the
 * same form. Flat shapes are put together with addFace; curved ones come from addLathe, which
 * sweeps a profile around the y axis, with addDisc closing the cylinder. These helpers append to
 * the mesh and offset their indices by the vertices already there, so several can build one mesh.
 * For the built-in shapes the winding is fitted to the normals, while for inline meshes the index
 * order decides the normals.
 */
#include "platform/render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace morva {

namespace {

constexpr float kPi = 3.14159265358979f;

void addQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // a b c d counter-clockwise seen from outside: cross(b-a, c-a) = n.
    const auto base = static_cast<uint32_t>(m.positions.size());
    // Corners are not shared between quads, so each face keeps its own flat normal; a box
    // therefore has 24 vertices, not 8.
    for (const Vec3& p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    m.uvs.insert(m.uvs.end(), {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Quads whose corners may be given in either turning sense: the winding is fixed from n.
void addFace(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // Exchanging b and d reverses the turning sense while a stays the first corner.
    if (glm::dot(glm::cross(b - a, c - a), n) < 0) addQuad(m, a, d, c, b, n);
    else addQuad(m, a, b, c, d, n);
}

MeshData box() {
    MeshData m;
    m.boxMapped = true;
    const float h = 0.5f;
    addFace(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    addFace(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    addFace(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    addFace(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    addFace(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    addFace(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    return m;
}

MeshData plane() {
    MeshData m;
    m.boxMapped = true;
    // These corners give cross(b - a, c - a) = (0, -1, 0), against the upward normal, so addFace
    // takes the swapped order.
    addFace(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
    return m;
}

MeshData quad() {
    MeshData m;
    m.boxMapped = true;
    addFace(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    // Image-style coordinates: u to the viewer's right.
    m.uvs = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    return m;
}

// A surface of revolution about y from a profile of (radius, y, normal) points.
struct ProfilePoint {
    float radius, y;
    Vec2 normal; // (outward, up)
    float v;
};

void addLathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    // Each ring has segments + 1 vertices: the last repeats the position of the first but has u =
    // 1 instead of 0. With a shared vertex the last segment would run the whole texture backwards.
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= segments; ++s) {
            // Angle 0 points along +z and a quarter turn along +x.
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::sin(a), cz = std::cos(a);
            m.positions.push_back({p.radius * cx, p.y, p.radius * cz});
            m.normals.push_back(glm::normalize(Vec3(p.normal.x * cx, p.normal.y, p.normal.x * cz)));
            m.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments), p.v});
        }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // i0 and i1 lie on ring r, i2 and i3 above them on the next one. With 24 segments a
            // row is 25 long, so r = 1 and s = 2 give 27, 28, 52 and 53 for base 0.
            const uint32_t i0 = base + r * row + s, i1 = i0 + 1, i2 = i0 + row, i3 = i2 + 1;
            // Rising along the profile and turning with the angle: outward = cross(up, around).
            const uint32_t tri[6] = {i0, i2, i1, i1, i2, i3};
            for (int k = 0; k < 6; k += 3) {
                const Vec3 a = m.positions[tri[k]], b = m.positions[tri[k + 1]], c = m.positions[tri[k + 2]];
                // The summed vertex normals stand for the outward side, and each triangle is
                // turned to agree with them. At a pole one triangle of each pair shrinks to
                // practically no area; it stays in the list but covers nothing.
                const Vec3 n = m.normals[tri[k]] + m.normals[tri[k + 1]] + m.normals[tri[k + 2]];
                if (glm::dot(glm::cross(b - a, c - a), n) < 0)
                    m.indices.insert(m.indices.end(), {tri[k], tri[k + 2], tri[k + 1]});
                else m.indices.insert(m.indices.end(), {tri[k], tri[k + 1], tri[k + 2]});
            }
        }
}

void addDisc(MeshData& m, float y, float radius, bool up, int segments) {
    const auto centre = static_cast<uint32_t>(m.positions.size());
    const Vec3 n{0, up ? 1.0f : -1.0f, 0};
    m.positions.push_back({0, y, 0});
    m.normals.push_back(n);
    m.uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.positions.push_back({radius * std::sin(a), y, radius * std::cos(a)});
        m.normals.push_back(n);
        // The rim maps to the circle inscribed in the texture, around the centre's (0.5, 0.5).
        m.uvs.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        // The rim also repeats its first vertex at the end, so c stays in range for the last
        // segment without wrapping round.
        const uint32_t a = centre, b = centre + 1 + s, c = centre + 2 + s;
        if (glm::dot(glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]), n) < 0)
            m.indices.insert(m.indices.end(), {a, c, b});
        else m.indices.insert(m.indices.end(), {a, b, c});
    }
}

// Segments around and rings along the curved shapes, per detail level.
constexpr int kSegments[kPrimitiveDetailLevels] = {24, 12, 8};
// capsule gives half of these to each cap, 8, 4 and 3, so the counts should stay even; a count of
// 1 would leave it dividing by zero.
constexpr int kRings[kPrimitiveDetailLevels] = {16, 8, 6};

MeshData sphere(int detail) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    const int rings = kRings[detail];
    for (int r = 0; r <= rings; ++r) {
        const float t = kPi * static_cast<float>(r) / rings; // 0 at the bottom
        // (rad, y) is a point on the unit circle, so it serves as the normal and, halved, as the
        // position. With 16 rings, r = 8 gives y = 0 and rad = 1, the equator at radius 0.5.
        const float y = -std::cos(t), rad = std::sin(t);
        profile.push_back({0.5f * rad, 0.5f * y, {rad, y}, static_cast<float>(r) / rings});
    }
    addLathe(m, profile, kSegments[detail]);
    return m;
}

MeshData cylinder(int detail) {
    MeshData m;
    const int segments = kSegments[detail];
    // Two profile points suffice for a straight side. The discs bring their own rim vertices with
    // vertical normals, which keeps the edges sharp.
    addLathe(m, {{0.5f, -1, {1, 0}, 0}, {0.5f, 1, {1, 0}, 1}}, segments);
    addDisc(m, 1, 0.5f, true, segments);
    addDisc(m, -1, 0.5f, false, segments);
    return m;
}

MeshData capsule(int detail) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    const int cap = kRings[detail] / 2;
    for (int r = 0; r <= cap; ++r) { // lower half sphere
        const float t = 0.5f * kPi * static_cast<float>(r) / cap;
        const float y = -std::cos(t), rad = std::sin(t);
        profile.push_back({0.5f * rad, -0.5f + 0.5f * y, {rad, y}, 0.25f * static_cast<float>(r) / cap});
    }
    // This half starts with its own equator ring at y = 0.5, while the lower one ended at -0.5.
    // addLathe joins the two, and that band is the straight middle part, with v from 0.25 to 0.75.
    for (int r = 0; r <= cap; ++r) { // upper half sphere
        const float t = 0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / cap;
        const float y = -std::cos(t), rad = std::sin(t);
        profile.push_back({0.5f * rad, 0.5f + 0.5f * y, {rad, y}, 0.75f + 0.25f * static_cast<float>(r) / cap});
    }
    addLathe(m, profile, kSegments[detail]);
    return m;
}

} // namespace

void MeshData::computeBounds() {
    // Starting from fresh Bounds keeps the extents of earlier positions out of a repeated call.
    bounds = Bounds{};
    for (const Vec3& p : positions) bounds.encapsulate(p);
}

// Keep this list in step with the branches of makePrimitive: a name found only here would pass
// isPrimitiveName and yield an empty mesh.
const std::vector<std::string>& primitiveNames() {
    static const std::vector<std::string> names{"box", "plane", "quad", "cylinder", "sphere", "capsule"};
    return names;
}

bool isPrimitiveName(const std::string& name) {
    for (const auto& n : primitiveNames())
        if (n == name) return true;
    return false;
}

MeshData makePrimitive(const std::string& name, int detail) {
    // Keeps the lookups in kSegments and kRings in range: -1 becomes 0 and 7 becomes 2.
    detail = std::clamp(detail, 0, kPrimitiveDetailLevels - 1);
    MeshData m;
    if (name == "box") m = box();
    else if (name == "plane") m = plane();
    else if (name == "quad") m = quad();
    else if (name == "sphere") m = sphere(detail);
    else if (name == "cylinder") m = cylinder(detail);
    else if (name == "capsule") m = capsule(detail);
    m.computeBounds();
    return m;
}

bool makeInlineMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const std::vector<Vec2>& uvs,
                    MeshData& out, std::string& problem) {
    // out is emptied first and filled only after all checks have passed, so a failure leaves an
    // empty mesh next to the reason in problem.
    out = MeshData{};
    if (vertices.empty()) {
        problem = "the mesh has no vertices";
        return false;
    }
    if (indices.empty() || indices.size() % 3 != 0) {
        problem = "indices must list whole triangles (a multiple of 3), got " + std::to_string(indices.size());
        return false;
    }
    if (!uvs.empty() && uvs.size() != vertices.size()) {
        problem = "uvs must have one entry per vertex (" + std::to_string(vertices.size()) + "), got " +
                  std::to_string(uvs.size());
        return false;
    }
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            problem = "index " + std::to_string(i) + " is outside the " + std::to_string(vertices.size()) + " vertices";
            return false;
        }
    out.positions = vertices;
    out.normals.assign(vertices.size(), Vec3(0));
    // The cross product is added at its full length, twice the triangle's area: a right triangle
    // with legs of 2 adds length 4, one with legs of 1 adds only 1, so larger faces bend a shared
    // normal more.
    for (size_t t = 0; t < indices.size(); t += 3) {
        const auto a = static_cast<size_t>(indices[t]), b = static_cast<size_t>(indices[t + 1]),
                   c = static_cast<size_t>(indices[t + 2]);
        const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]); // area weighted
        out.normals[a] += n;
        out.normals[b] += n;
        out.normals[c] += n;
        out.indices.insert(out.indices.end(),
                           {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)});
    }
    // A vertex that no triangle uses, or whose face normals cancel out, has a sum near zero that
    // cannot be normalised; it gets the up direction instead.
    for (Vec3& n : out.normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3(0, 1, 0);
    out.boxMapped = uvs.empty();
    // Zeros keep uvs as long as positions, even though a box-mapped mesh takes its coordinates
    // from the positions.
    out.uvs = uvs.empty() ? std::vector<Vec2>(vertices.size(), Vec2(0)) : uvs;
    out.computeBounds();
    return true;
}

} // namespace morva
