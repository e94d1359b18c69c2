/*
 * Builds what the audio tests feed on: WAV files made in memory, a throwaway folder on disk and an
 * engine that looks for sounds both there and among the fixtures. A test fills in a WavFormat,
 * turns it into bytes, writes them to the scratch folder and loads the sound by the name that
 * write returns. wavBytes puts a 44-byte header in front of the samples, a layout that
 * hand-patched headers can rely on.
 */
#include "AudioTestSupport.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <random>

namespace morva::test {

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

std::vector<uint8_t> wavBytes(const WavFormat& s) {
    const size_t frames = size_t(std::lround(s.seconds * s.rate));
    const int bytes = s.bits / 8;
    std::vector<uint8_t> data;
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < s.channels; ++c) {
            // The ramp repeats every 100 frames: frame 0 gives -1, frame 99 gives 1 and frame 100
            // is back at -1. All channels of a frame get the same value.
            const double v = -1.0 + 2.0 * double(f % 100) / 99.0; // a ramp from -1 to 1
            if (s.encoding == 3) {
                const float x = float(v);
                uint32_t u;
                std::memcpy(&u, &x, 4);
                put32(data, u);
            } else if (s.bits == 8) {
                // 8-bit WAV samples are unsigned, so -1 becomes 0 and 1 becomes 255.
                data.push_back(uint8_t(std::lround(127.5 + v * 127.5)));
            } else {
                // For 16 bits the factor is 32767, so the ramp runs from -32767 to 32767. The
                // shift is done in 64 bits because 1 << 31 would not fit an int at 32 bits.
                const int64_t full = std::llround(v * double((int64_t(1) << (s.bits - 1)) - 1));
                for (int b = 0; b < bytes; ++b) data.push_back(uint8_t(uint64_t(full) >> (8 * b)));
            }
        }
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 is 36, plus the
    // samples.
    put32(out, uint32_t(36 + data.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, uint16_t(s.encoding));
    put16(out, uint16_t(s.channels));
    put32(out, uint32_t(s.rate));
    put32(out, uint32_t(s.rate * s.channels * bytes));
    put16(out, uint16_t(s.channels * bytes));
    put16(out, uint16_t(s.bits));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

ScratchAssets::ScratchAssets() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("morva-audio-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_ / "sounds");
}

ScratchAssets::~ScratchAssets() {
    // With an error code remove_all reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::string ScratchAssets::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const auto path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return name;
}

AudioWorld::AudioWorld()
    : audio(engine.addService(std::make_unique<AudioSystem>(engine, AudioOptions{AudioOutput::Silent}))) {
    engine.assets().addRoot("tests/fixtures/audio");
    engine.assets().addRoot(scratch.root());
}

void AudioWorld::run(double seconds, float dt) {
    // Rounded, not cut off: 1 second divided by the float 1/60 comes out just under 60 and would
    // otherwise lose a frame.
    const int frames = int(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) engine.frame(dt);
}

} // namespace morva::test

namespace morva {
using test::ClipHolder;
// clang-format off
// clang-format off
MORVA_REGISTER(ClipHolder, MORVA_FIELD(klockljud))
// clang-format on
// clang-format on
} // namespace morva
