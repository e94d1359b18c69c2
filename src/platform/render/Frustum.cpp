/*
 * Refits boxes under a matrix and tests points, boxes and spheres against six view planes. The
 * planes get unit normals, so a plane's value at a point is a distance, which the sphere test
 * compares with the radius.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace morva {

Bounds Bounds::transformed(const Mat4& m) const {
    if (empty()) return *this;
    // Centre/extent form: the new extent is |M| times the old one.
    const Vec3 c = Vec3(m * Vec4(center(), 1));
    const Vec3 e = extents();
    const glm::mat3 r(m);
    // A quarter turn about z takes extents (2, 1, 0) to (1, 2, 0).
    const Vec3 ne{std::fabs(r[0][0]) * e.x + std::fabs(r[1][0]) * e.y + std::fabs(r[2][0]) * e.z,
                  std::fabs(r[0][1]) * e.x + std::fabs(r[1][1]) * e.y + std::fabs(r[2][1]) * e.z,
                  std::fabs(r[0][2]) * e.x + std::fabs(r[1][2]) * e.y + std::fabs(r[2][2]) * e.z};
    Bounds out;
    out.min = c - ne;
    out.max = c + ne;
    return out;
}

Frustum::Frustum(const Mat4& m) {
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // -w <= x <= w gives row3 + row0 >= 0 and row3 - row0 >= 0; y and z likewise.
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& p : planes_) {
        const float len = glm::length(Vec3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::contains(const Vec3& p) const {
    for (const Vec4& pl : planes_)
        if (glm::dot(Vec3(pl), p) + pl.w < 0) return false;
    return true;
}

bool Frustum::intersects(const Bounds& b) const {
    if (b.empty()) return false;
    for (const Vec4& pl : planes_) {
        // The box corner furthest along the plane normal.
        const Vec3 v{pl.x >= 0 ? b.max.x : b.min.x, pl.y >= 0 ? b.max.y : b.min.y, pl.z >= 0 ? b.max.z : b.min.z};
        // One plane must rule the box out alone, so a box just beyond a corner may still pass.
        if (glm::dot(Vec3(pl), v) + pl.w < 0) return false;
    }
    return true;
}

bool Frustum::intersectsSphere(const Vec3& c, float radius) const {
    for (const Vec4& pl : planes_)
        if (glm::dot(Vec3(pl), c) + pl.w < -radius) return false;
    return true;
}

} // namespace morva
