#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/MeshData.h"

namespace morva {

inline constexpr size_t kMaxMeshFileBytes = 16u << 20;
inline constexpr size_t kMaxMeshVertices = 1u << 20;

// A ".mesh" file: a shape the generators made, drawn like a built-in one
// (its texture tiles per world unit on each face). "MMSH", version 1, the
// vertices (position, normal) and the triangles' indices, little-endian.
std::vector<uint8_t> encodeMesh(const MeshData& mesh);
// Throws std::runtime_error naming `file` and what is wrong (a short or
// foreign file, an index past the vertices, a number that is not finite).
MeshData decodeMesh(std::span<const uint8_t> bytes, const std::string& file);
// Reads and decodes a mesh file; throws std::runtime_error as above.
std::shared_ptr<const MeshData> loadMeshFile(const std::filesystem::path& path);

} // namespace morva
