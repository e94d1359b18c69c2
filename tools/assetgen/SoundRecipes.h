#pragma once
// Shared by the Sounds*.cpp recipe files.
#include "assetgen/Catalogue.h"
#include "assetgen/SoundKit.h"

#include <string>
#include <utility>

namespace morva::assetgen {

inline void addSound(SoundList& out, std::string name, std::string description, float peak,
                     std::function<Buffer(Rng&)> make) {
    out.push_back({std::move(name), std::move(description), false, peak, std::move(make)});
}
inline void addLoop(SoundList& out, std::string name, std::string description, float peak,
                    std::function<Buffer(Rng&)> make) {
    out.push_back({std::move(name), std::move(description), true, peak, std::move(make)});
}

// The spaces sounds are heard in.
inline constexpr Room kRoom{0.78f, 0.45f, 0.16f, 1.0f, 1.0f, 0.0f};      // a furnished room of the house
inline constexpr Room kSmallRoom{0.68f, 0.55f, 0.10f, 1.0f, 0.8f, 0.0f}; // close, dry
inline constexpr Room kHall{0.88f, 0.35f, 0.28f, 1.0f, 1.4f, 0.015f};    // stairwell, big rooms
inline constexpr Room kCellar{0.86f, 0.28f, 0.30f, 1.0f, 1.2f, 0.01f};   // stone, hard walls
inline constexpr Room kOutside{0.5f, 0.7f, 0.05f, 1.0f, 1.5f, 0.02f};    // yard, forest
inline constexpr Room kVast{0.93f, 0.3f, 0.45f, 1.0f, 1.8f, 0.03f};      // music and stingers

// Gaussian bump, for densities and swells.
inline float bump(float t, float centre, float width) {
    const float d = (t - centre) / width;
    return std::exp(-d * d);
}

} // namespace morva::assetgen
