#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace morva {

// A mesh bent by a skeleton: each vertex follows up to four bones by weight.
// Positions are in the figure's own space at the bind pose; a bone's inverse
// bind matrix takes that space into the bone's own at the bind pose.
struct SkinnedMeshData {
    struct Bone {
        std::string name;
        Mat4 inverseBind{1};
    };
    std::vector<Bone> bones;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::array<uint8_t, 4>> colors; // sRGB with alpha
    std::vector<std::array<uint8_t, 4>> joints; // bone indices
    std::vector<Vec4> weights;                  // summing to 1
    std::vector<uint32_t> indices;              // three per triangle, counter-clockwise seen from outside
    Bounds bounds;                              // at the bind pose
};

// As many as the skinning shader holds.
inline constexpr size_t kMaxSkinBones = 48;
inline constexpr size_t kMaxSkinVertices = 1u << 20;
inline constexpr size_t kMaxSkinFileBytes = 64u << 20;

// The ".skin" file: "MSKN", version 1, then the bones (name, inverse bind),
// the vertices and the indices, little-endian.
std::vector<uint8_t> encodeSkinnedMesh(const SkinnedMeshData& mesh);
// Throws std::runtime_error naming `file` and what is wrong: a short or
// foreign file, too many bones or vertices, a joint or index out of range,
// numbers that are not finite, weights that do not sum to one.
SkinnedMeshData decodeSkinnedMesh(std::span<const uint8_t> bytes, const std::string& file);

} // namespace morva
