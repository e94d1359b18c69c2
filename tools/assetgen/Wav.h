#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace morva::assetgen {

// Mono 16-bit PCM WAV. Samples are floats in [-1, 1]; values outside are
// clamped. A NaN or infinite sample, a rate of 0 or a failed write throws
// (std::invalid_argument / std::runtime_error) naming the file.
// The file is written under a temporary name and renamed into place, so a
// failed run never leaves a half-written clip behind.
void writeWav(const std::filesystem::path& path, std::span<const float> samples, int sampleRate);

// The bytes writeWav puts in the file.
std::vector<std::uint8_t> encodeWav(std::span<const float> samples, int sampleRate);

} // namespace morva::assetgen
