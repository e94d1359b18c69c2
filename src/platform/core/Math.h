#pragma once
// Vector and rotation types used across the engine and the game. Angles at the
// behaviour level are degrees; radians stay inside the math.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace morva {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

// Rotations compose as yaw (y), then pitch (x), then roll (z): the order a
// first-person camera expects, so eulerAngles.y is the heading and .x the pitch.
Quat quatFromEuler(const Vec3& degrees);
Vec3 eulerFromQuat(const Quat& q);

// Rotation whose forward (+z) looks along dir with the given up.
Quat lookRotation(const Vec3& dir, const Vec3& up = kUp);

float moveTowards(float current, float target, float maxDelta);
float lerp(float a, float b, float t);
float clamp01(float v);
float deltaAngle(float fromDeg, float toDeg);

} // namespace morva
