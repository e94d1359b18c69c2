#pragma once
#include <stdexcept>
#include <string>

#include "platform/core/Math.h"

namespace morva {

// The two axis names every touch control answers to.
inline constexpr const char* kHorizontalAxis = "Horizontal";
inline constexpr const char* kVerticalAxis = "Vertical";

inline float axisOf(Vec2 v, const std::string& axis) {
    if (axis == kHorizontalAxis) return v.x;
    if (axis == kVerticalAxis) return v.y;
    throw std::invalid_argument("no axis \"" + axis + "\" (there are \"Horizontal\" and \"Vertical\")");
}

} // namespace morva
