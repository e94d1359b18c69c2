#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace morva {

// What a built walkable area needs to come alive: the grid it was made on and
// one compressed tile-cache layer per (tile, floor). This is what the cache
// file stores; obstacles are never part of it.
struct NavBuildParams {
    float origin[3] = {0, 0, 0};
    float cellSize = 0;
    float cellHeight = 0;
    int tileSize = 0; // cells per tile side
    int tilesX = 0;
    int tilesZ = 0;
    float walkableHeight = 0; // world units
    float walkableRadius = 0;
    float walkableClimb = 0;
    float maxSimplificationError = 1.3f;
    int maxObstacles = 0;
};

struct NavTileLayers {
    NavBuildParams params;
    std::vector<std::vector<unsigned char>> layers;

    size_t byteSize() const {
        size_t n = 0;
        for (const auto& l : layers) n += l.size();
        return n;
    }
};

// The walkable area could not be built or brought to life.
class NavBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace morva
