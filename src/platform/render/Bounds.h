#pragma once
#include <limits>

#include "platform/core/Math.h"

namespace morva {

// Axis-aligned box in world space.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{-std::numeric_limits<float>::max()};

    bool empty() const { return min.x > max.x; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    void encapsulate(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // Squared distance from p to the box (0 inside).
    float sqrDistance(const Vec3& p) const {
        const Vec3 d = glm::max(glm::max(min - p, Vec3(0)), p - max);
        return glm::dot(d, d);
    }
    // The box of this one after an affine transform.
    Bounds transformed(const Mat4& m) const;
};

} // namespace morva
