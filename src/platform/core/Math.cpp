/*
 * Converts between Euler angles in degrees and quaternions, builds facing rotations and supplies
 * scalar helpers. Both Euler functions rely on the same order, yaw then pitch then roll, so
 * changing it in one means changing the matrix elements read in the other. Angles read back from a
 * quaternion are wrapped to start at 0 and stay below 360.
 */
#include "platform/core/Math.h"

#include <cmath>

namespace morva {

Quat quatFromEuler(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // -0.0001 becomes 359.9999 and then 0, so rounding noise around zero does not show as nearly a
    // full turn.
    if (a >= 359.9995f) a = 0;
    return a;
}

Vec3 eulerFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    const Mat4 m = glm::mat4_cast(q);
    // m = Ry * Rx * Rz; m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll folds into yaw.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat lookRotation(const Vec3& dirIn, const Vec3& up) {
    if (glm::length(dirIn) < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(dirIn);
    Vec3 r = glm::cross(up, f);
    // A vertical up gives no right vector when looking straight up or down; crossing with -z or +z
    // yields +x in both cases.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1) * (f.y > 0 ? -1.0f : 1.0f), f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

float deltaAngle(float from, float to) {
    // From 350 to 10 the remainder is -340, and adding 360 gives the short way, 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

} // namespace morva
