#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavSettings.h"
#include "platform/nav/NavTileLayers.h"

namespace morva {

enum class NavCacheRead { Hit, Missing, Stale, Damaged };
const char* navCacheReadName(NavCacheRead r);

// A built walkable area kept in a file, keyed by a hash of everything it was
// built from. A file for other inputs reads as stale; one whose checksum or
// structure is wrong reads as damaged. Neither is ever used.
class NavMeshCache {
public:
    static constexpr uint32_t kFormatVersion = 1;

    // Hash of the geometry, the settings and the format and builder version.
    static uint64_t inputHash(const NavGeometry& geometry, const NavSettings& settings);

    static NavCacheRead read(const std::filesystem::path& file, uint64_t inputHash, NavTileLayers& out);
    // Written to a temporary file and renamed over the old one. Returns false
    // (with the reason in error) when the file cannot be written.
    static bool write(const std::filesystem::path& file, uint64_t inputHash, const NavTileLayers& layers,
                      std::string& error);

    // A file name made of a scene name: letters, digits, '-' and '_' only.
    static std::string fileNameFor(const std::string& sceneName);
};

uint64_t fnv1a64(const void* data, size_t size, uint64_t h = 0xcbf29ce484222325ull);

} // namespace morva
