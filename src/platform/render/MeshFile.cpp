/*
 * Turns a mesh into a flat byte stream and back, and loads one from disk. The decoder takes the
 * fields in the order the encoder wrote them, so a layout change has to be made in both. Texture
 * coordinates and bounds are not stored: decoding fills in zero coordinates, marks the mesh
 * box-mapped and computes the bounds.
 */
#include "platform/render/MeshFile.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/core/FileRead.h"
#include "platform/render/ByteStream.h"

namespace morva {

namespace {

constexpr char kMeshMagic[4] = {'M', 'M', 'S', 'H'};

} // namespace

std::vector<uint8_t> encodeMesh(const MeshData& m) {
    ByteWriter w;
    w.bytes(reinterpret_cast<const uint8_t*>(kMeshMagic), 4);
    w.u32(1);
    w.u32(static_cast<uint32_t>(m.positions.size()));
    for (size_t i = 0; i < m.positions.size(); ++i) {
        for (int k = 0; k < 3; ++k) w.f32(m.positions[i][k]);
        for (int k = 0; k < 3; ++k) w.f32(m.normals[i][k]);
    }
    w.u32(static_cast<uint32_t>(m.indices.size()));
    for (uint32_t i : m.indices) w.u32(i);
    return std::move(w.out);
}

MeshData decodeMesh(std::span<const uint8_t> bytes, const std::string& file) {
    ByteReader r{bytes, file};
    // memcmp reads the span directly, so the length has to be checked first.
    r.need(4);
    if (std::memcmp(bytes.data(), kMeshMagic, 4) != 0) r.fail("not a mesh (no MMSH at the start)");
    r.at = 4;
    if (const uint32_t v = r.u32(); v != 1) r.fail("version " + std::to_string(v) + " is not 1");
    MeshData m;
    const uint32_t n = r.u32();
    if (n == 0 || n > kMaxMeshVertices)
        r.fail(std::to_string(n) + " vertices: a mesh has 1 to " + std::to_string(kMaxMeshVertices));
    // 24 bytes a vertex: refuse a count the file cannot hold before allocating for it.
    r.need(static_cast<size_t>(n) * 24);
    m.positions.resize(n);
    m.normals.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) m.positions[i][k] = r.f32();
        for (int k = 0; k < 3; ++k) m.normals[i][k] = r.f32();
    }
    const uint32_t count = r.u32();
    if (count == 0 || count % 3 != 0) r.fail(std::to_string(count) + " indices do not make whole triangles");
    // Widened before multiplying: 1073741826 indices times 4 would wrap to 8 in 32 bits and pass.
    r.need(static_cast<size_t>(count) * 4);
    m.indices.resize(count);
    for (auto& idx : m.indices) {
        idx = r.u32();
        if (idx >= n) r.fail("index " + std::to_string(idx) + " past the " + std::to_string(n) + " vertices");
    }
    if (r.at != bytes.size()) r.fail("bytes left over after the indices");
    // One entry per vertex even though all are zero, because GpuMesh::upload reads uvs[i] for each
    // position.
    m.uvs.assign(n, Vec2(0));
    m.boxMapped = true;
    m.computeBounds();
    return m;
}

std::shared_ptr<const MeshData> loadMeshFile(const std::filesystem::path& path) {
    const std::string bytes = readRegularFile(path, kMaxMeshFileBytes);
    return std::make_shared<const MeshData>(
        decodeMesh(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), path.string()));
}

} // namespace morva
