#include "platform/core/Random.h"

#include <algorithm>
#include <limits>

namespace morva {

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Draws in the top partial block of the output range would favour the
    // low results; they are drawn again (rarely: the block is tiny).
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    const uint64_t limit = max - (max % span + 1) % span;
    uint64_t x = gen_();
    while (x > limit) x = gen_();
    return static_cast<int>(lo + static_cast<int64_t>(x % span));
}

float Random::range(float lo, float hi) {
    if (hi <= lo) return lo;
    // The top 24 bits give every float step of [0, 1) an equal share.
    const float unit = static_cast<float>(gen_() >> 40) * (1.0f / 16777216.0f);
    return std::min(hi, lo + (hi - lo) * unit);
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p(range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

} // namespace morva
