#include "platform/render/MeshFile.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/core/FileRead.h"

namespace morva {

namespace {

constexpr char kMeshMagic[4] = {'M', 'M', 'S', 'H'};

void put(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putFloat(std::vector<uint8_t>& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    put(out, v);
}

struct MeshReader {
    std::span<const uint8_t> in;
    const std::string& file;
    size_t at = 0;
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(file + ": " + what + " (at byte " + std::to_string(at) + ")");
    }
    void need(size_t n) const {
        if (in.size() - at < n) fail("the file ends early");
    }
    uint32_t u32() {
        need(4);
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
        at += 4;
        return v;
    }
    float f32() {
        const uint32_t v = u32();
        float f;
        std::memcpy(&f, &v, 4);
        if (!std::isfinite(f)) fail("a number is not finite");
        return f;
    }
};

} // namespace

std::vector<uint8_t> encodeMesh(const MeshData& m) {
    std::vector<uint8_t> out(kMeshMagic, kMeshMagic + 4);
    put(out, 1);
    put(out, static_cast<uint32_t>(m.positions.size()));
    for (size_t i = 0; i < m.positions.size(); ++i) {
        for (int k = 0; k < 3; ++k) putFloat(out, m.positions[i][k]);
        for (int k = 0; k < 3; ++k) putFloat(out, m.normals[i][k]);
    }
    put(out, static_cast<uint32_t>(m.indices.size()));
    for (uint32_t i : m.indices) put(out, i);
    return out;
}

MeshData decodeMesh(std::span<const uint8_t> bytes, const std::string& file) {
    MeshReader r{bytes, file};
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
    r.need(static_cast<size_t>(count) * 4);
    m.indices.resize(count);
    for (auto& idx : m.indices) {
        idx = r.u32();
        if (idx >= n) r.fail("index " + std::to_string(idx) + " past the " + std::to_string(n) + " vertices");
    }
    if (r.at != bytes.size()) r.fail("bytes left over after the indices");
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
