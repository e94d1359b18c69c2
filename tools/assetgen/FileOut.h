#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

namespace morva::assetgen {

// Writes bytes to path through a temporary file and a rename; throws
// std::runtime_error with the path on failure.
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace morva::assetgen
