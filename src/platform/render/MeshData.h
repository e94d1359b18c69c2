#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace morva {

// Triangles in an object's local space. Triangles wind so that
// cross(b - a, c - a) points out of the surface.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    // Texture coordinates come from the position on the face's main axis,
    // scaled by the object's size, so a texture tiles per world unit.
    bool boxMapped = false;
    Bounds bounds;

    void computeBounds();
};

// The built-in shapes, all centred on the origin:
//   "box"      1 x 1 x 1
//   "plane"    1 x 1 in x/z, facing up (+y)
//   "quad"     1 x 1 in x/y, facing -z (towards a camera that looks along +z)
//   "sphere"   diameter 1
//   "cylinder" diameter 1, height 2 along y, closed
//   "capsule"  diameter 1, height 2 along y
bool isPrimitiveName(const std::string& name);
const std::vector<std::string>& primitiveNames();
// Curved shapes come in kPrimitiveDetailLevels levels of detail, 0 the finest;
// the flat ones are the same at every level.
inline constexpr int kPrimitiveDetailLevels = 3;
MeshData makePrimitive(const std::string& name, int detail = 0); // empty data for an unknown name

// A mesh from scene data. Missing uvs mean box mapping; normals are averaged
// per vertex. Returns false with a reason when the data does not form triangles.
bool makeInlineMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const std::vector<Vec2>& uvs,
                    MeshData& out, std::string& problem);

} // namespace morva
