#pragma once
// Small helpers shared by the collider shapes (not part of the public API).
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Math.h"

namespace morva::detail {

inline Vec3 absScale(const Vec3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }
inline float maxComponent(const Vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }

// Distance from p to the segment ab.
inline float segmentDistance(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? glm::dot(p - a, ab) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Appends a triangle so that it faces away from `inside`.
inline void pushOutward(std::vector<Vec3>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& inside) {
    const Vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.0f - inside) >= 0) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    } else {
        out.push_back(a);
        out.push_back(c);
        out.push_back(b);
    }
}

// A capsule (or sphere when a == b) as a coarse closed triangle surface.
void capsuleTriangles(std::vector<Vec3>& out, const Vec3& a, const Vec3& b, float radius, const Quat& rotation);

} // namespace morva::detail
