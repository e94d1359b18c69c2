#pragma once

namespace morva {

// Every object sits on one of 32 layers; queries and the collision matrix
// work with bit masks of them (1 << layer).
inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kAllLayers = ~0;
// What a ray sees unless told otherwise: everything but "Ignore Raycast".
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

constexpr int layerBit(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }

// Whether triggers count for a query.
enum class QueryTriggers { Ignore, Collide };

} // namespace morva
