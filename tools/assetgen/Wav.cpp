/*
 * Builds a complete mono 16-bit WAV in memory, then puts it on disk in one step. encodeWav checks
 * the rate, the length and every sample before it lays down the header and the data. writeWav runs
 * it first, so bad input throws before the target file is touched.
 */
#include "assetgen/Wav.h"

#include "assetgen/FileOut.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace morva::assetgen {

namespace {

// Lowest byte first, as WAV requires, whatever the host's byte order: 0x12345678 goes out as 78 56
// 34 12.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

} // namespace

std::vector<std::uint8_t> encodeWav(std::span<const float> samples, int sampleRate) {
    if (sampleRate <= 0)
        throw std::invalid_argument("WAV sample rate must be positive, got " + std::to_string(sampleRate));
    // The RIFF size field is 32 bits.
    if (samples.size() > (0xFFFFFFFFull - 36) / 2)
        throw std::invalid_argument("WAV clip too long: " + std::to_string(samples.size()) + " samples");
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (!std::isfinite(samples[i]))
            throw std::invalid_argument("WAV sample " + std::to_string(i) + " is not a finite number");

    // The length check above keeps both this product and 36 + dataBytes within 32 bits.
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The size leaves out the RIFF tag and this field itself: 44 header bytes less 8.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, std::uint32_t(sampleRate));
    put32(out, std::uint32_t(sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : samples) {
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends within int16: -1 becomes -32767, and 0.5 becomes 16384.
        const auto v = std::int16_t(std::lround(clamped * 32767.0f));
        put16(out, std::uint16_t(v));
    }
    return out;
}

void writeWav(const std::filesystem::path& path, std::span<const float> samples, int sampleRate) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = encodeWav(samples, sampleRate);
    } catch (const std::invalid_argument& e) {
        // encodeWav does not know the path, so it is added here.
        throw std::invalid_argument(path.string() + ": " + e.what());
    }
    writeFileAtomically(path, bytes);
}

} // namespace morva::assetgen
