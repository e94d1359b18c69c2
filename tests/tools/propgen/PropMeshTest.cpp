// The furniture shapes fill the unit cube the house generator places them
// by, face outward (the renderer culls back faces) and survive the file.
#include <gtest/gtest.h>

#include "platform/render/MeshFile.h"
#include "propgen/ItemProps.h"
#include "propgen/Props.h"

using namespace morva;

TEST(PropMeshes, FillTheUnitCubeFaceOutwardAndReadBack) {
    ASSERT_FALSE(propgen::propMeshes().empty());
    for (const auto& p : propgen::propMeshes()) {
        SCOPED_TRACE(p.name);
        const MeshData m = p.make();
        ASSERT_FALSE(m.indices.empty());
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(m.bounds.min[a], -0.5f, 1e-4f) << "axis " << a;
            EXPECT_NEAR(m.bounds.max[a], 0.5f, 1e-4f) << "axis " << a;
        }
        // Each triangle turns the way its vertices' normals point: a flipped
        // one would vanish from view or show the inside of the shape.
        size_t inward = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const uint32_t i = m.indices[t], j = m.indices[t + 1], k = m.indices[t + 2];
            const Vec3 face = glm::cross(m.positions[j] - m.positions[i], m.positions[k] - m.positions[i]);
            if (glm::dot(face, m.normals[i] + m.normals[j] + m.normals[k]) < 0) ++inward;
        }
        EXPECT_EQ(inward, 0u) << "of " << m.indices.size() / 3 << " triangles";
        const MeshData back = decodeMesh(encodeMesh(m), p.name);
        EXPECT_EQ(back.positions, m.positions);
        EXPECT_EQ(back.indices, m.indices);
    }
}

// The items' shapes keep their real size in the item's frame: none larger
// than an arm's span, every one facing outward and surviving the file.
TEST(PropMeshes, ItemShapesAreRealSizedAndFaceOutward) {
    ASSERT_FALSE(propgen::itemMeshes().empty());
    for (const auto& p : propgen::itemMeshes()) {
        SCOPED_TRACE(p.name);
        const MeshData m = p.make();
        ASSERT_FALSE(m.indices.empty());
        const Vec3 size = m.bounds.max - m.bounds.min;
        for (int a = 0; a < 3; ++a) {
            EXPECT_GT(size[a], 0.004f) << "axis " << a;
            EXPECT_LT(size[a], 1.2f) << "axis " << a;
        }
        size_t inward = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const uint32_t i = m.indices[t], j = m.indices[t + 1], k = m.indices[t + 2];
            const Vec3 face = glm::cross(m.positions[j] - m.positions[i], m.positions[k] - m.positions[i]);
            if (glm::dot(face, m.normals[i] + m.normals[j] + m.normals[k]) < 0) ++inward;
        }
        EXPECT_EQ(inward, 0u) << "of " << m.indices.size() / 3 << " triangles";
        const MeshData back = decodeMesh(encodeMesh(m), p.name);
        EXPECT_EQ(back.positions, m.positions);
    }
}
