#pragma once
// Shared by the Textures*.cpp recipe files.
#include "assetgen/Catalogue.h"
#include "assetgen/TextureKit.h"

#include <string>
#include <utility>

namespace morva::assetgen {

inline void addTexture(TextureList& out, std::string name, std::string description, std::function<Image(Rng&)> make) {
    out.push_back({std::move(name), std::move(description), true, std::move(make)});
}
inline void addSprite(TextureList& out, std::string name, std::string description, std::function<Image(Rng&)> make) {
    out.push_back({std::move(name), std::move(description), false, std::move(make)});
}

inline std::uint32_t seedOf(Rng& rng) { return std::uint32_t(rng.next()); }

// Per-pixel grain: a little white noise keeps flat areas from looking plastic.
inline float grain(int x, int y, std::uint32_t seed) { return hashUnit(x, y, seed) - 0.5f; }

inline Color clampColor(Color c) { return {clampf01(c.r), clampf01(c.g), clampf01(c.b), clampf01(c.a)}; }

// Where a texture must match another (nightmare variants), both start from the same seed.
inline Rng rngFor(const char* name) { return Rng(seedFromName(name)); }

} // namespace morva::assetgen
