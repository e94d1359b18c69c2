/*
 * Turns a skinned mesh into a byte stream and back. Both directions walk the same order: magic,
 * version, bones, interleaved vertices, indices, with each list led by its count, so a change to
 * one needs the same change in the other and a new version number. The writer checks nothing,
 * while the reader tests each count before allocating for it and stops at the first broken rule.
 * Bounds are not stored; they are rebuilt from the positions during reading.
 */
#include "platform/render/SkinnedMesh.h"

#include "platform/render/ByteStream.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace morva {

namespace {

// Four bare characters without a terminator, so they are written and compared by length, not as a
// string.
constexpr char kMagic[4] = {'M', 'S', 'K', 'N'};
constexpr uint32_t kVersion = 1;

using Writer = ByteWriter;
using Reader = ByteReader;

} // namespace

// The normals, colours, joints and weights must be at least as long as the positions, whose count
// drives the loop. Empty lists are written as a count of zero, which the reader refuses.
std::vector<uint8_t> encodeSkinnedMesh(const SkinnedMeshData& m) {
    Writer w;
    w.bytes(reinterpret_cast<const uint8_t*>(kMagic), 4);
    w.u32(kVersion);
    w.u32(static_cast<uint32_t>(m.bones.size()));
    for (const auto& b : m.bones) {
        w.u32(static_cast<uint32_t>(b.name.size()));
        w.bytes(reinterpret_cast<const uint8_t*>(b.name.data()), b.name.size());
        // The sixteen floats go out in glm's memory order, column by column, and are read back the
        // same way.
        const float* f = glm::value_ptr(b.inverseBind);
        for (int i = 0; i < 16; ++i) w.f32(f[i]);
    }
    w.u32(static_cast<uint32_t>(m.positions.size()));
    for (size_t i = 0; i < m.positions.size(); ++i) {
        for (int k = 0; k < 3; ++k) w.f32(m.positions[i][k]);
        for (int k = 0; k < 3; ++k) w.f32(m.normals[i][k]);
        w.bytes(m.colors[i].data(), 4);
        w.bytes(m.joints[i].data(), 4);
        for (int k = 0; k < 4; ++k) w.f32(m.weights[i][k]);
    }
    w.u32(static_cast<uint32_t>(m.indices.size()));
    for (uint32_t i : m.indices) w.u32(i);
    // The buffer is a member of a local, which a plain return would copy, hence the explicit move.
    return std::move(w.out);
}

SkinnedMeshData decodeSkinnedMesh(std::span<const uint8_t> bytes, const std::string& file) {
    Reader r{bytes, file};
    uint8_t magic[4];
    r.bytes(magic, 4);
    if (std::memcmp(magic, kMagic, 4) != 0) r.fail("not a skinned mesh (no MSKN at the start)");
    if (const uint32_t v = r.u32(); v != kVersion) r.fail("version " + std::to_string(v) + " is not 1");
    SkinnedMeshData m;
    const uint32_t boneCount = r.u32();
    // The limit is tested before the resize, so a damaged count cannot ask for a huge allocation.
    // The joint check below relies on this count too.
    if (boneCount == 0 || boneCount > kMaxSkinBones)
        r.fail(std::to_string(boneCount) + " bones: a mesh has 1 to " + std::to_string(kMaxSkinBones));
    m.bones.resize(boneCount);
    for (auto& b : m.bones) {
        const uint32_t len = r.u32();
        // The writer does not enforce this limit, so a mesh with an unnamed bone or a longer name
        // encodes but does not load.
        if (len == 0 || len > 64) r.fail("a bone name of " + std::to_string(len) + " bytes (1 to 64)");
        b.name.resize(len);
        r.bytes(reinterpret_cast<uint8_t*>(b.name.data()), len);
        float* f = glm::value_ptr(b.inverseBind);
        for (int i = 0; i < 16; ++i) f[i] = r.f32();
    }
    // The 48 bytes are 12 for the position, 12 for the normal, 4 for the colour, 4 for the joints
    // and 16 for the weights. A new vertex field must raise that figure.
    const uint32_t vertexCount = r.u32();
    if (vertexCount == 0 || vertexCount > kMaxSkinVertices)
        r.fail(std::to_string(vertexCount) + " vertices: a mesh has 1 to " + std::to_string(kMaxSkinVertices));
    // Each vertex takes 48 bytes: refuse a count the file cannot hold before allocating for it.
    r.need(static_cast<size_t>(vertexCount) * 48);
    m.positions.resize(vertexCount);
    m.normals.resize(vertexCount);
    m.colors.resize(vertexCount);
    m.joints.resize(vertexCount);
    m.weights.resize(vertexCount);
    for (uint32_t i = 0; i < vertexCount; ++i) {
        for (int k = 0; k < 3; ++k) m.positions[i][k] = r.f32();
        for (int k = 0; k < 3; ++k) m.normals[i][k] = r.f32();
        r.bytes(m.colors[i].data(), 4);
        r.bytes(m.joints[i].data(), 4);
        float sum = 0;
        for (int k = 0; k < 4; ++k) {
            const float w = r.f32();
            if (w < 0) r.fail("vertex " + std::to_string(i) + " has a negative weight");
            // Only slots that carry weight need a real bone. With 5 bones, joints 3, 9, 0, 0 and
            // weights 1, 0, 0, 0 pass, though 9 names no bone.
            if (w > 0 && m.joints[i][static_cast<size_t>(k)] >= boneCount)
                r.fail("vertex " + std::to_string(i) + " names bone " +
                       std::to_string(m.joints[i][static_cast<size_t>(k)]) + " of " + std::to_string(boneCount));
            m.weights[i][k] = w;
            sum += w;
        }
        // Leaves room for rounding: three weights of 0.3333 sum to 0.9999 and pass, three of 0.33
        // sum to 0.99 and fail. The weights are kept as read, not rescaled.
        if (std::fabs(sum - 1) > 1e-3f)
            r.fail("the weights of vertex " + std::to_string(i) + " sum to " + std::to_string(sum) + ", not 1");
        m.bounds.encapsulate(m.positions[i]);
    }
    const uint32_t indexCount = r.u32();
    if (indexCount == 0 || indexCount % 3 != 0)
        r.fail(std::to_string(indexCount) + " indices do not make whole triangles");
    // Widened before multiplying so that a large count cannot wrap around in 32 bits and slip past
    // the size check.
    r.need(static_cast<size_t>(indexCount) * 4);
    m.indices.resize(indexCount);
    for (auto& idx : m.indices) {
        idx = r.u32();
        if (idx >= vertexCount) r.fail("index " + std::to_string(idx) + " past the " + std::to_string(vertexCount) + " vertices");
    }
    // The indices must end exactly at the end of the data, so a wrong count that leaves a tail is
    // caught here.
    if (r.at != bytes.size()) r.fail("bytes left over after the indices");
    return m;
}

} // namespace morva
