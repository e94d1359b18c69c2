/*
 * Appends triangles, solids and boxes to flat arrays, keeping three vertices per area entry and
 * recording each solid as a run of triangle indices.
 */
#include "platform/nav/NavGeometry.h"

#include "platform/nav/NavTypes.h"

namespace morva {

namespace {
int8_t clampArea(int area) { return static_cast<int8_t>(navAreaValid(area) ? area : kNavNotWalkable); }
} // namespace

void NavGeometry::addTriangles(const std::vector<Vec3>& tris, int area) {
    // Seven vertices give n = 2: six are copied with two area entries, so the arrays stay in step.
    const size_t n = tris.size() / 3;
    vertices.insert(vertices.end(), tris.begin(), tris.begin() + static_cast<std::ptrdiff_t>(n * 3));
    areas.insert(areas.end(), n, clampArea(area));
}

void NavGeometry::addSolid(const std::vector<Vec3>& tris, int area) {
    const size_t first = areas.size();
    addTriangles(tris, area);
    // No run is recorded when no whole triangle was added.
    if (areas.size() > first)
        solids.emplace_back(static_cast<uint32_t>(first), static_cast<uint32_t>(areas.size() - first));
}

void NavGeometry::addBox(const Mat4& toWorld, const Vec3& center, const Vec3& size, int area) {
    const uint32_t first = static_cast<uint32_t>(areas.size());
    const Vec3 h = size * 0.5f;
    Vec3 c[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: bit 0 is +x, bit 1 +y, bit 2 +z, so corner 5 is (+x, -y,
        // +z). kFaces relies on this numbering.
        const Vec3 local = center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        c[i] = Vec3(toWorld * Vec4(local, 1));
    }
    // Six faces, two triangles each, wound outwards.
    static const int kFaces[6][4] = {
        {0, 2, 3, 1}, {4, 5, 7, 6}, // -z, +z
        {0, 4, 6, 2}, {1, 3, 7, 5}, // -x, +x
        {0, 1, 5, 4}, {2, 6, 7, 3}, // -y, +y
    };
    for (const auto& f : kFaces) {
        vertices.insert(vertices.end(), {c[f[0]], c[f[1]], c[f[2]], c[f[0]], c[f[2]], c[f[3]]});
        areas.insert(areas.end(), 2, clampArea(area));
    }
    solids.emplace_back(first, 12u);
}

} // namespace morva
