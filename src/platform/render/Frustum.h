#pragma once
#include <array>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace morva {

// The six planes of a view volume, taken from a view-projection matrix
// (OpenGL clip conventions). Planes point inwards: dot(n, p) + d >= 0 inside.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection);

    bool contains(const Vec3& p) const;
    bool intersects(const Bounds& b) const;
    bool intersectsSphere(const Vec3& c, float radius) const;

private:
    std::array<Vec4, 6> planes_{};
};

} // namespace morva
