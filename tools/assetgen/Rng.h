#pragma once
#include <cmath>
#include <cstdint>
#include <string_view>

namespace morva::assetgen {

// Our own generator and distributions: the standard library's distributions
// differ between implementations, and every asset must come out bit-identical.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    float uniform() { return float(next() >> 40) * (1.0f / 16777216.0f); }
    // [-1, 1)
    float bipolar() { return uniform() * 2.0f - 1.0f; }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return n <= 0 ? 0 : int(next() % std::uint64_t(n)); }
    bool chance(float p) { return uniform() < p; }
    // Sum of uniforms: cheap, bounded, near-normal.
    float gauss() { return (uniform() + uniform() + uniform() + uniform() - 2.0f) * 1.7320508f; }
    // A child stream, so adding draws to one part does not shift another.
    Rng fork() { return Rng(next()); }

private:
    std::uint64_t state_;
};

// Stable seed from an asset's name (FNV-1a).
inline std::uint64_t seedFromName(std::string_view name) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

} // namespace morva::assetgen
