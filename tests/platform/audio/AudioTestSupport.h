#pragma once
// Helpers for the audio tests: WAV files built byte by byte, a scratch asset
// folder, and an engine with a silent audio system.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace morva::test {

struct WavFormat {
    double seconds = 1;
    int rate = 8000;
    int channels = 1;
    int bits = 16;
    int encoding = 1; // 1 PCM, 3 float
};
// A well-formed WAV file in that format holding a repeating ramp.
std::vector<uint8_t> wavBytes(const WavFormat& format);
// Little-endian writers for hand-made headers.
void put16(std::vector<uint8_t>& out, uint16_t v);
void put32(std::vector<uint8_t>& out, uint32_t v);

// A temporary asset folder, removed at the end of the test.
class ScratchAssets {
public:
    ScratchAssets();
    ~ScratchAssets();
    const std::filesystem::path& root() const { return root_; }
    // Writes root/<name> and returns name.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;

private:
    std::filesystem::path root_;
};

// A headless engine with a silent audio system; the fixture sounds under
// tests/fixtures/audio and a scratch folder as asset roots.
struct AudioWorld {
    AudioWorld();
    Engine engine;
    ScratchAssets scratch;
    AudioSystem& audio;
    // Runs frames of dt seconds for about the given time.
    void run(double seconds, float dt = 1.0f / 60);
};

// A behaviour with a clip field, the way game behaviours declare them.
class ClipHolder : public Behaviour {
public:
    AudioClip klockljud;
};

} // namespace morva::test
