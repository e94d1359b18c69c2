// The skinned mesh file: what is written reads back, and a damaged file is
// refused with the file's name and what is wrong, never read past its end.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/render/SkinnedMesh.h"

using namespace morva;

namespace {

// Encodes a small mesh, then decodes it either untouched or with one thing damaged. This triangle
// is the source for both tests, and the byte offsets in the damage test follow from its two bone
// names and three vertices, so changing it means working those out again. Its second vertex is
// shared between both bones with weights 0.25 and 0.75, which gives the joint checks a second slot
// that counts.
SkinnedMeshData twoBoneTriangle() {
    SkinnedMeshData m;
    m.bones = {{"Root", Mat4(1)}, {"Tip", glm::translate(Mat4(1), Vec3(0, -1, 0))}};
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    m.colors = {{{255, 0, 0, 255}}, {{0, 255, 0, 255}}, {{0, 0, 255, 255}}};
    m.joints = {{{0, 0, 0, 0}}, {{0, 1, 0, 0}}, {{1, 0, 0, 0}}};
    m.weights = {{1, 0, 0, 0}, {0.25f, 0.75f, 0, 0}, {1, 0, 0, 0}};
    m.indices = {0, 1, 2};
    return m;
}

// Overwrites four bytes in place, lowest byte first: 1000 (0x3e8) becomes e8 03 00 00. The buffer
// must already reach at + 3.
void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

TEST(SkinnedMeshFile, ReadsBackWhatWasWritten) {
    const SkinnedMeshData m = twoBoneTriangle();
    const auto bytes = encodeSkinnedMesh(m);
    const SkinnedMeshData r = decodeSkinnedMesh(bytes, "tri.skin");
    ASSERT_EQ(r.bones.size(), 2u);
    EXPECT_EQ(r.bones[1].name, "Tip");
    EXPECT_EQ(r.bones[1].inverseBind, m.bones[1].inverseBind);
    EXPECT_EQ(r.positions, m.positions);
    EXPECT_EQ(r.joints, m.joints);
    EXPECT_EQ(r.weights, m.weights);
    EXPECT_EQ(r.colors, m.colors);
    EXPECT_EQ(r.indices, m.indices);
    // The triangle never sets its bounds, so these come from the positions: the largest x is 1,
    // the largest y is 1 and z stays 0.
    EXPECT_EQ(r.bounds.max, Vec3(1, 1, 0));
}

TEST(SkinnedMeshFile, DamagedFilesAreRefusedSayingWhy) {
    const auto good = encodeSkinnedMesh(twoBoneTriangle());
    // Byte offsets in the file of the triangle above.
    const size_t boneCount = 8, firstVertex = 12 + (4 + 4 + 64) + (4 + 3 + 64) + 4;
    // Position and normal take 12 bytes each and the colour 4, so the joints start at 28; the
    // weights follow their 4 bytes and end the vertex at 48.
    const size_t joints = firstVertex + 28, weights = firstVertex + 32;
    const size_t indices = firstVertex + 3 * 48 + 4;
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* says;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "ends early"},
        {"foreign", [](auto& b) { b[0] = 'P'; }, "not a skinned mesh"},
        {"cut short", [](auto& b) { b.resize(b.size() - 5); }, "ends early"},
        {"too many bones", [&](auto& b) { putU32(b, boneCount, 1000); }, "1000 bones"},
        {"no bones", [&](auto& b) { putU32(b, boneCount, 0); }, "0 bones"},
        {"a joint past the bones", [&](auto& b) { b[joints + 48] = 0; b[joints + 48 + 1] = 7; }, "names bone 7"},
        {"weights not summing to one", [&](auto& b) { putU32(b, weights, 0x3f000000); }, "sum to"},
        {"a number not finite", [&](auto& b) { putU32(b, firstVertex, 0x7fc00000); }, "not finite"},
        {"an index past the vertices", [&](auto& b) { putU32(b, indices, 3); }, "index 3 past"},
        {"a vertex count larger than the file", [&](auto& b) { putU32(b, firstVertex - 4, 900000); }, "ends early"},
        {"bytes after the end", [](auto& b) { b.push_back(0); }, "left over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so one damage cannot hide behind another.
        auto bytes = good;
        c.damage(bytes);
        try {
            decodeSkinnedMesh(bytes, "meshes/bad.skin");
            ADD_FAILURE() << "read without complaint";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::strstr(e.what(), "meshes/bad.skin"), nullptr) << e.what();
            EXPECT_NE(std::strstr(e.what(), c.says), nullptr) << e.what();
        }
    }
}
