/*
 * Lets Detour's tile cache keep its layers as plain copies and turns polygon area codes into the
 * flag bits that query filters test.
 */
#include "platform/nav/TileCacheParts.h"

#include <cstring>

#include <DetourNavMeshBuilder.h>

#include "platform/nav/NavTypes.h"

namespace morva {

dtStatus PassThroughCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                         const int maxCompressedSize, int* compressedSize) {
    // Checked first, so a failed call writes nothing.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus PassThroughCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                           unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

void AreaFlagsProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        // Code 3 is area 2 and gets flag 4. Code 0 gives -1, which is no valid area, so its flags
        // stay 0 and no area mask lets a query onto it.
        const int area = polyAreas[i] - 1;
        polyFlags[i] = navAreaValid(area) ? static_cast<unsigned short>(1u << area) : 0;
    }
}

} // namespace morva
