#pragma once
#include <algorithm>
#include <cmath>

namespace morva {

// The sRGB curve both ways, for colours and texels worked on the CPU; the
// shaders carry their own fit of it.
inline float srgbToLinear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline float linearToSrgb(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; }

} // namespace morva
