#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace morva::assetgen {

struct GenerationReport {
    int sounds = 0;
    int textures = 0;
    std::uintmax_t bytes = 0;         // total size of the files written
    std::vector<std::string> removed; // stale files of ours that were deleted
};

// Writes every catalogue asset to outDir/sounds/<name>.wav and
// outDir/textures/<name>.png, spread over `threads` workers (0: one per core).
// Output is identical whatever the thread count. WAV and PNG files in those two
// folders that are no longer in the catalogue are removed, so a renamed clip
// cannot linger in a build tree and hide a broken reference.
// Throws std::runtime_error (first failure) if anything could not be made or written.
GenerationReport generateAll(const std::filesystem::path& outDir, unsigned threads = 0);

} // namespace morva::assetgen
