#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace morva {

// How the walkable area of a scene is built: the size of the walker it is
// made for and the resolution of the voxel grid. Read from the scene file's
// "navigation" section; the defaults suit a house built at 1 unit per metre.
struct NavSettings {
    float agentRadius = 0.35f; // metres kept clear of walls
    float agentHeight = 1.9f;  // head room needed
    float agentClimb = 0.4f;   // highest step walked up
    float agentSlope = 45.0f;  // steepest walkable slope, degrees
    float cellSize = 0.1f;     // horizontal voxel size
    float cellHeight = 0.05f;  // vertical voxel size
    int tileSize = 32;         // cells per tile side: a carve rebuilds a tile
    int maxObstacles = 256;    // carving obstacles alive at once
    bool cache = true;         // keep the built mesh in the cache folder

    bool operator==(const NavSettings&) const = default;

    // Reads the "navigation" section of a scene document (absent: defaults).
    // Every bad or unknown key is described in errors and left at its default.
    static NavSettings fromScene(const nlohmann::json& sceneDoc, std::vector<std::string>& errors);
    static NavSettings fromJson(const nlohmann::json& section, std::vector<std::string>& errors);
};

} // namespace morva
