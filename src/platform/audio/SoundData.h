#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Assets.h"

namespace morva {

// A sound file that cannot be used. The message starts with the sound's asset
// name and says what is wrong, so a scene load error can name the file.
class SoundFileError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Decoded sound: interleaved signed 16-bit samples, mono or stereo.
struct SoundData {
    int channels = 1;
    int sampleRate = 0;
    std::vector<int16_t> samples; // frames × channels; let go once a sound device holds them

    size_t frames() const {
        if (samples.empty()) return releasedFrames;
        return channels > 0 ? samples.size() / size_t(channels) : 0;
    }
    double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0; }
    // Frees the samples (the device has its own copy); frames() and length() stay.
    void releaseSamples() {
        releasedFrames = frames();
        // Swapped out, not cleared: clearing keeps the whole buffer allocated.
        std::vector<int16_t>().swap(samples);
    }

private:
    size_t releasedFrames = 0;
};

// WAV (PCM 8/16/24/32-bit or 32-bit float, mono or stereo) or Ogg Vorbis held
// in memory. `name` leads every error message. Throws SoundFileError.
SoundData decodeSound(std::span<const uint8_t> bytes, const std::string& name);

// Reads and decodes a file; errors name the asset and the file's path.
SoundData readSoundFile(const std::filesystem::path& file, const std::string& name);

// Finds a sound by asset name ("sounds/door.wav") and decodes it.
SoundData loadSoundAsset(const Assets& assets, const std::string& name);

} // namespace morva
