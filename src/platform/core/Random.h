#pragma once
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace morva {

// The one random source of an engine instance, seeded by --seed, so headless
// runs repeat exactly. The generator's raw output is fixed by the language
// standard, but the standard library's distributions are not (each library
// maps it differently), so the mapping to ranges is our own.
class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Integer in [minInclusive, maxExclusive); min when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    float range(float min, float max);
    float value() { return range(0.0f, 1.0f); }
    Vec3 insideUnitSphere();

private:
    std::mt19937_64 gen_;
};

} // namespace morva
