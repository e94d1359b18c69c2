/*
 * Turns an asset name into interleaved 16-bit samples, mono or stereo. loadSoundAsset checks the
 * name and finds the file, readSoundFile reads it under a size cap, and decodeSound picks the WAV
 * or Ogg Vorbis decoder by the leading bytes. The decoders check the format before they convert,
 * and a sound they return holds at least one frame. Problems found on the way are thrown as
 * SoundFileError, with the asset's name in front.
 */
#include "platform/audio/SoundData.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/core/FileRead.h"

namespace morva {
namespace {

// Built byte by byte, so the result is the same on any machine: 0x44 0xAC gives 0xAC44, 44100.
// Neither reader checks bounds; the caller must know that the bytes are there.
uint16_t u16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
uint32_t u32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
// Answers false when fewer than four bytes remain, so it can be asked of empty input.
bool tagIs(std::span<const uint8_t> b, size_t at, const char* tag) {
    return b.size() >= at + 4 && std::memcmp(b.data() + at, tag, 4) == 0;
}

[[noreturn]] void fail(const std::string& name, const std::string& problem) {
    throw SoundFileError(name + ": " + problem);
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

SoundData decodeWav(std::span<const uint8_t> b, const std::string& name) {
    if (!tagIs(b, 0, "RIFF") || !tagIs(b, 8, "WAVE")) fail(name, "not a WAV file (no RIFF/WAVE header)");

    bool haveFmt = false;
    uint16_t encoding = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    size_t dataAt = 0, dataBytes = 0;
    bool haveData = false;

    // Walk the chunks; the RIFF size field is often wrong, so trust the bytes.
    size_t pos = 12;
    // A chunk needs its 8-byte header in full, which also keeps the subtraction for the available
    // bytes from wrapping below zero.
    while (pos + 8 <= b.size()) {
        const uint32_t len = u32(b, pos + 4);
        const size_t body = pos + 8;
        const size_t available = b.size() - body;
        if (tagIs(b, pos, "fmt ")) {
            // The fields read below end at byte 16 of the chunk.
            if (len < 16) fail(name, "damaged WAV file: fmt chunk too short (" + std::to_string(len) + " bytes)");
            if (len > available) fail(name, "damaged WAV file: fmt chunk cut short");
            encoding = u16(b, body);
            channels = u16(b, body + 2);
            rate = u32(b, body + 4);
            blockAlign = u16(b, body + 12);
            bits = u16(b, body + 14);
            // Extensible headers carry the real encoding in their sub-format GUID.
            if (encoding == kExtensible) {
                // The GUID fills bytes 24 to 39, and its first two hold the encoding.
                if (len < 40) fail(name, "damaged WAV file: extensible fmt chunk too short");
                encoding = u16(b, body + 24);
            }
            haveFmt = true;
        } else if (tagIs(b, pos, "data")) {
            if (len > available)
                fail(name, "damaged WAV file: truncated data chunk (declares " + std::to_string(len) + " bytes, only " +
                               std::to_string(available) + " follow)");
            dataAt = body;
            dataBytes = len;
            haveData = true;
        }
        if (len > available) break; // a trailing chunk cut short: what came before stands
        // Chunks are padded to an even length: a body at 20 with 5 bytes puts the next header at
        // 26.
        pos = body + len + (len & 1);
    }
    // Checked only after the walk, so the two chunks may come in either order; if one repeats, the
    // last counts.
    if (!haveFmt) fail(name, "damaged WAV file: no fmt chunk");
    if (!haveData) fail(name, "damaged WAV file: no data chunk");

    const bool pcm = encoding == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = encoding == kFloat && bits == 32;
    if (!pcm && !flt) {
        std::string what = encoding == kPcm     ? std::to_string(bits) + "-bit PCM"
                           : encoding == kFloat ? std::to_string(bits) + "-bit float"
                                                : "encoding " + std::to_string(encoding);
        fail(name, "unsupported WAV format: " + what + " (use PCM 8/16/24/32-bit or 32-bit float)");
    }
    if (channels != 1 && channels != 2)
        fail(name, "unsupported WAV format: " + std::to_string(channels) + " channels (mono or stereo only)");
    if (rate == 0 || rate > 384000) fail(name, "damaged WAV file: sample rate " + std::to_string(rate));
    const size_t bytesPerSample = bits / 8;
    // For 16-bit stereo this must be 2 × 2 = 4. The checks above make the product at least 1, so
    // the division below cannot be by zero.
    if (blockAlign != channels * bytesPerSample)
        fail(name, "damaged WAV file: block size " + std::to_string(blockAlign) + " does not match " +
                       std::to_string(channels) + " × " + std::to_string(bits) + " bits");

    // With 4-byte frames, 10 bytes of data give 2 frames.
    const size_t frames = dataBytes / blockAlign; // a partial last frame is dropped
    if (frames == 0) fail(name, "WAV file holds no sound");

    SoundData out;
    out.channels = channels;
    out.sampleRate = int(rate);
    out.samples.resize(frames * channels);
    const uint8_t* p = b.data() + dataAt;
    // The game's own sounds are 16-bit PCM: on a little-endian machine their
    // bytes already are the samples, and a copy keeps long music off the load.
    if (pcm && bits == 16 && std::endian::native == std::endian::little) {
        std::memcpy(out.samples.data(), p, out.samples.size() * sizeof(int16_t));
        return out;
    }
    for (size_t i = 0; i < out.samples.size(); ++i, p += bytesPerSample) {
        int16_t s = 0;
        if (flt) {
            float f;
            // Copied rather than cast, since the sample may not be aligned for a float.
            std::memcpy(&f, p, 4);
            // NaN would pass through the clamp and has no integer value; infinities become silence
            // too.
            if (!std::isfinite(f)) f = 0;
            // The scale is symmetric: 1 gives 32767 and -1 gives -32767, with anything beyond
            // clipped.
            s = int16_t(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
        } else if (bits == 8) {
            // The midpoint 128 becomes 0, 0 becomes -32768 and 255 becomes 32512.
            s = int16_t((int(p[0]) - 128) * 256); // 8-bit WAV is unsigned
        } else {
            // Keep the top 16 bits of wider samples.
            const size_t top = bytesPerSample - 2;
            // The lower bytes are cut off without rounding: the 24-bit sample 0x123456 becomes
            // 0x1234.
            s = int16_t(uint16_t(p[top] | (p[top + 1] << 8)));
        }
        out.samples[i] = s;
    }
    return out;
}

SoundData decodeOgg(std::span<const uint8_t> b, const std::string& name) {
    // The decoder takes its length as an int, so a larger size would not survive the cast.
    if (b.size() > size_t(INT32_MAX)) fail(name, "Ogg Vorbis file too large");
    int channels = 0, rate = 0;
    short* raw = nullptr;
    const int frames = stb_vorbis_decode_memory(b.data(), int(b.size()), &channels, &rate, &raw);
    // The decoder allocates with malloc; the owner frees the samples on every way out, including
    // the throws below.
    std::unique_ptr<short, decltype(&std::free)> owned(raw, &std::free);
    if (frames < 0 || !raw) fail(name, "damaged Ogg Vorbis file");
    if (channels != 1 && channels != 2)
        fail(name, "unsupported Ogg Vorbis file: " + std::to_string(channels) + " channels (mono or stereo only)");
    if (rate <= 0) fail(name, "damaged Ogg Vorbis file: sample rate " + std::to_string(rate));
    if (frames == 0) fail(name, "Ogg Vorbis file holds no sound");
    SoundData out;
    out.channels = channels;
    out.sampleRate = rate;
    // The frame count is per channel, so stereo holds twice as many values.
    out.samples.assign(raw, raw + size_t(frames) * size_t(channels));
    return out;
}

// Only the name is lowered, so the suffix must be given in lower case: "DOOR.WAV" matches ".wav".
bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

} // namespace

// The content decides before the name does, so Ogg data in a file named .wav still decodes. The
// extension only serves to choose a clearer error.
SoundData decodeSound(std::span<const uint8_t> bytes, const std::string& name) {
    if (tagIs(bytes, 0, "RIFF")) return decodeWav(bytes, name);
    if (tagIs(bytes, 0, "OggS")) return decodeOgg(bytes, name);
    if (endsWith(name, ".wav")) return decodeWav(bytes, name); // says what is missing
    if (endsWith(name, ".ogg")) fail(name, "not an Ogg Vorbis file");
    fail(name, "unsupported sound file (WAV or Ogg Vorbis only)");
}

SoundData readSoundFile(const std::filesystem::path& file, const std::string& name) {
    // Far above any sound the game ships (the longest is a few MiB).
    constexpr size_t kMaxSoundFileBytes = 256u << 20;
    std::string text;
    try {
        text = readRegularFile(file, kMaxSoundFileBytes);
    } catch (const FileReadError& e) {
        // Rethrown as the sound error, so callers have one type to catch for reading and decoding.
        fail(name, e.what());
    }
    // A view into the text, which has to stay alive until decoding has copied the samples out.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    try {
        return decodeSound(bytes, name);
    } catch (const SoundFileError& e) {
        // Adds the path, which tells apart files of the same asset name in different folders.
        throw SoundFileError(std::string(e.what()) + " (" + file.string() + ")");
    }
}

SoundData loadSoundAsset(const Assets& assets, const std::string& name) {
    // Refused before any folder is searched.
    if (!Assets::safeRelative(name)) fail(name, "not a sound asset name (a relative path such as sounds/door.wav)");
    auto path = assets.find(name);
    if (!path) {
        std::string where;
        // Joins the searched folders with commas for the message.
        for (const auto& r : assets.roots()) where += (where.empty() ? "" : ", ") + r.string();
        fail(name, "file not found (looked in " + (where.empty() ? std::string("no asset folders") : where) + ")");
    }
    return readSoundFile(*path, name);
}

} // namespace morva
