/*
 * Stores a NavTileLayers as one binary file: a fixed header, then a payload with the build
 * parameters, a layer count, and each layer as its size and bytes. Writer and Reader move the
 * payload value by value, so both sides must use the same order and types. A caller passes the
 * result of inputHash to write and later to read, which fills its output only after the header,
 * checksum and structure have all passed.
 */
#include "platform/nav/NavMeshCache.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <DetourTileCacheBuilder.h>

namespace morva {

namespace {

constexpr char kMagic[8] = {'M', 'O', 'R', 'V', 'A', 'N', 'A', 'V'};
// Bump when the builder changes what it makes from the same inputs.
constexpr uint32_t kBuilderVersion = 2; // 2: solids are filled

// Copied to and from disk as raw memory, so the order and width of the fields are the file format.
// They add up to 40 bytes with no padding.
struct FileHeader {
    char magic[8];
    uint32_t formatVersion;
    uint32_t reserved;
    uint64_t inputHash;
    uint64_t payloadSize;
    uint64_t payloadChecksum;
};

class Writer {
public:
    template <class T> void put(const T& v) {
        // Raw bytes in the machine's own byte order, so T must be a plain value without pointers.
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void putBytes(const std::vector<unsigned char>& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
    std::vector<unsigned char> bytes;
};

class Reader {
public:
    Reader(const unsigned char* p, size_t n) : p_(p), n_(n) {}
    template <class T> bool get(T& v) {
        // at_ never passes n_, so the subtraction cannot wrap, while at_ + size could overflow for
        // a huge size read from the file.
        if (n_ - at_ < sizeof(T)) return false;
        std::memcpy(&v, p_ + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool getBytes(size_t n, std::vector<unsigned char>& out) {
        if (n_ - at_ < n) return false;
        out.assign(p_ + at_, p_ + at_ + n);
        at_ += n;
        return true;
    }
    bool done() const { return at_ == n_; }

private:
    const unsigned char* p_;
    size_t n_;
    size_t at_ = 0;
};

// The field order here is the file layout. A change needs the same change in getParams and a new
// kFormatVersion, or old files would be read with shifted fields.
void putParams(Writer& w, const NavBuildParams& p) {
    for (float f : p.origin) w.put(f);
    w.put(p.cellSize);
    w.put(p.cellHeight);
    w.put(p.tileSize);
    w.put(p.tilesX);
    w.put(p.tilesZ);
    w.put(p.walkableHeight);
    w.put(p.walkableRadius);
    w.put(p.walkableClimb);
    w.put(p.maxSimplificationError);
    w.put(p.maxObstacles);
}

// Stops at the first value that does not fit, leaving p partly filled.
bool getParams(Reader& r, NavBuildParams& p) {
    for (float& f : p.origin)
        if (!r.get(f)) return false;
    return r.get(p.cellSize) && r.get(p.cellHeight) && r.get(p.tileSize) && r.get(p.tilesX) && r.get(p.tilesZ) &&
           r.get(p.walkableHeight) && r.get(p.walkableRadius) && r.get(p.walkableClimb) &&
           r.get(p.maxSimplificationError) && r.get(p.maxObstacles);
}

// A layer the tile cache will accept and can decode without reading past its end.
bool layerSound(const std::vector<unsigned char>& l, const NavBuildParams& p) {
    if (l.size() < sizeof(dtTileCacheLayerHeader)) return false;
    dtTileCacheLayerHeader h;
    std::memcpy(&h, l.data(), sizeof h);
    if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION) return false;
    // The tile position must lie in the grid described by the parameters, so paramsSound has to
    // run first.
    if (h.tx < 0 || h.tx >= p.tilesX || h.ty < 0 || h.ty >= p.tilesZ || h.tlayer < 0 || h.tlayer > 255) return false;
    if (h.width == 0 || h.height == 0 || h.minx > h.maxx || h.maxx >= h.width || h.miny > h.maxy || h.maxy >= h.height)
        return false;
    // The header is padded to a multiple of 4, then come three bytes per cell. With a 56-byte
    // header, 48 by 48 cells need exactly 56 + 6912 = 6968 bytes.
    const size_t headerSize = (sizeof(dtTileCacheLayerHeader) + 3) & ~size_t(3);
    return l.size() == headerSize + size_t(h.width) * h.height * 3;
}

// NaN fails these comparisons too. The tile product is taken in 64 bits because two large ints
// from a file could overflow before the limit is tested.
bool paramsSound(const NavBuildParams& p) {
    for (float f : p.origin)
        if (!std::isfinite(f)) return false;
    return p.cellSize > 0 && p.cellHeight > 0 && p.tileSize > 0 && p.tileSize <= 255 && p.tilesX > 0 && p.tilesZ > 0 &&
           static_cast<long long>(p.tilesX) * p.tilesZ <= 16384 && p.walkableHeight > 0 && p.walkableRadius >= 0 &&
           p.walkableClimb >= 0 && p.maxObstacles > 0 && p.maxObstacles <= 65535;
}

} // namespace

// Passing an earlier result as h continues that hash, so several blocks chain into one. Zero bytes
// return h unchanged.
uint64_t fnv1a64(const void* data, size_t size, uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

const char* navCacheReadName(NavCacheRead r) {
    switch (r) {
        case NavCacheRead::Hit: return "hit";
        case NavCacheRead::Missing: return "missing";
        case NavCacheRead::Stale: return "stale";
        case NavCacheRead::Damaged: return "damaged";
    }
    return "?";
}

uint64_t NavMeshCache::inputHash(const NavGeometry& g, const NavSettings& s) {
    uint64_t h = fnv1a64(&kFormatVersion, sizeof kFormatVersion);
    h = fnv1a64(&kBuilderVersion, sizeof kBuilderVersion, h);
    // Values are gathered into plain arrays so that no struct padding, whose bytes are
    // unspecified, gets into the hash. Reordering them changes every hash and makes existing files
    // stale.
    const float fs[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight};
    h = fnv1a64(fs, sizeof fs, h);
    const int is[] = {s.tileSize, s.maxObstacles};
    h = fnv1a64(is, sizeof is, h);
    const uint64_t n = g.triangleCount();
    h = fnv1a64(&n, sizeof n, h);
    h = fnv1a64(g.vertices.data(), g.vertices.size() * sizeof(Vec3), h);
    h = fnv1a64(g.areas.data(), g.areas.size(), h);
    // sizeof does not evaluate its operand, so solids[0] is fine here even when there are no
    // solids.
    h = fnv1a64(g.solids.data(), g.solids.size() * sizeof g.solids[0], h);
    return h;
}

// Works byte by byte: "Hall 2/b" becomes "Hall_2_b.navmesh", and a two-byte UTF-8 letter becomes
// two underscores.
std::string NavMeshCache::fileNameFor(const std::string& sceneName) {
    std::string out;
    for (char c : sceneName) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        out += ok ? c : '_';
    }
    if (out.empty()) out = "scene";
    return out + ".navmesh";
}

NavCacheRead NavMeshCache::read(const std::filesystem::path& file, uint64_t inputHash, NavTileLayers& out) {
    std::ifstream in(file, std::ios::binary);
    // A file that exists but cannot be opened also counts as missing.
    if (!in) return NavCacheRead::Missing;
    std::vector<unsigned char> all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (all.size() < sizeof(FileHeader)) return NavCacheRead::Damaged;
    FileHeader h;
    std::memcpy(&h, all.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return NavCacheRead::Damaged;
    // Tested before the checksum, so a file for other inputs is stale even if its payload is
    // broken as well.
    if (h.formatVersion != kFormatVersion || h.inputHash != inputHash) return NavCacheRead::Stale;
    const unsigned char* payload = all.data() + sizeof h;
    const size_t payloadSize = all.size() - sizeof h;
    if (h.payloadSize != payloadSize || fnv1a64(payload, payloadSize) != h.payloadChecksum)
        return NavCacheRead::Damaged;

    NavTileLayers layers;
    Reader r(payload, payloadSize);
    uint32_t count = 0;
    if (!getParams(r, layers.params) || !paramsSound(layers.params) || !r.get(count)) return NavCacheRead::Damaged;
    // Layer numbers run from 0 to 255, hence 256 per tile. The limit of 16384 tiles keeps the
    // product within 32 bits, and the check comes before the resize so a wrong count cannot demand
    // huge memory.
    if (count > static_cast<uint32_t>(layers.params.tilesX * layers.params.tilesZ) * 256u) return NavCacheRead::Damaged;
    layers.layers.resize(count);
    for (auto& l : layers.layers) {
        uint32_t size = 0;
        if (!r.get(size) || !r.getBytes(size, l) || !layerSound(l, layers.params)) return NavCacheRead::Damaged;
    }
    // Bytes left after the last layer mean the count and the data disagree.
    if (!r.done()) return NavCacheRead::Damaged;
    out = std::move(layers);
    return NavCacheRead::Hit;
}

bool NavMeshCache::write(const std::filesystem::path& file, uint64_t inputHash, const NavTileLayers& layers,
                         std::string& error) {
    Writer w;
    putParams(w, layers.params);
    w.put(static_cast<uint32_t>(layers.layers.size()));
    for (const auto& l : layers.layers) {
        w.put(static_cast<uint32_t>(l.size()));
        w.putBytes(l);
    }
    // Zeroed so that the reserved field has a fixed value on disk.
    FileHeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.formatVersion = kFormatVersion;
    h.inputHash = inputHash;
    h.payloadSize = w.bytes.size();
    h.payloadChecksum = fnv1a64(w.bytes.data(), w.bytes.size());

    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // Placed beside the target so the rename stays within one file system; the process id keeps
    // two processes from writing the same temporary file.
    const std::filesystem::path tmp = file.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o.write(reinterpret_cast<const char*>(&h), sizeof h);
        o.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size()));
        // Flushed before the test, since a full disk may only show once buffered bytes are written
        // out.
        o.flush();
        if (!o) {
            error = "cannot write " + tmp.string();
            o.close();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // The message is built first because remove overwrites ec.
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace morva
