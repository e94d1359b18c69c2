#pragma once
// The pieces the tile cache needs from us. Internal to the navigation library.
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace morva {

// Layers are small and rebuilt from memory; a plain copy keeps rebuilds cheap.
struct PassThroughCompressor : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

// Polygon area codes are area + 1 (0 is carved away); flags carry one bit per area.
struct AreaFlagsProcess : dtTileCacheMeshProcess {
    void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

inline constexpr unsigned char areaCode(int area) { return static_cast<unsigned char>(area + 1); }

struct TileCacheParts {
    dtTileCacheAlloc alloc;
    PassThroughCompressor compressor;
    AreaFlagsProcess process;
};

} // namespace morva
