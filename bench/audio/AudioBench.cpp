// Cost of sound per frame and of reading clips.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

using namespace morva;

namespace {

// Builds a 16-bit PCM WAV in memory: a 44-byte header, then interleaved samples. The frame count
// is cut to a whole number before the channels multiply it, so no frame is left partial. One
// second at 44100 Hz in stereo gives 88200 samples and 176444 bytes.
std::vector<uint8_t> wav(double seconds, int rate, int channels) {
    const size_t samples = size_t(seconds * rate) * size_t(channels);
    std::vector<uint8_t> out(44 + samples * 2);
    // Writes the low n bytes of v, lowest first, the order RIFF needs whatever the host's own.
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    std::memcpy(out.data(), "RIFF", 4);
    // The RIFF size leaves out its own field and the tag before it: 176436 for the 176444-byte
    // clip.
    put(4, uint32_t(out.size() - 8), 4);
    std::memcpy(out.data() + 8, "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, uint32_t(channels), 2);
    put(24, uint32_t(rate), 4);
    put(28, uint32_t(rate * channels * 2), 4);
    put(32, uint32_t(channels * 2), 2);
    put(34, 16, 2);
    std::memcpy(out.data() + 36, "data", 4);
    put(40, uint32_t(samples * 2), 4);
    // The peak of 10000 fits 16 bits; going through int16_t keeps the sign bits of negative
    // samples.
    for (size_t i = 0; i < samples; ++i) put(44 + 2 * i, uint16_t(int16_t(10000 * std::sin(double(i) * 0.05))), 2);
    return out;
}

// A frame of a scene where `range` sources play 3D loops and move, heard by a
// listener on a moving camera.
void BM_AudioFrame(benchmark::State& state) {
    Engine e;
    e.assets().addRoot(MORVA_SOURCE_DIR "/tests/fixtures/audio");
    auto& audio = e.addService(std::make_unique<AudioSystem>(e, AudioOptions{AudioOutput::Silent}));
    GameObject& cam = e.createObject("Main Camera");
    cam.addComponent<AudioListener>();
    std::vector<GameObject*> objs;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = e.createObject("Source" + std::to_string(i));
        // Rows of ten, one unit apart: source 23 stands at x 3, z 2.
        o.transform().setLocalPosition({float(i % 10), 1, float(i / 10)});
        auto& s = o.addComponent<AudioSource>();
        s.setPlayOnAwake(false);
        s.setClip(audio.clip("sounds/tone_1s.wav"));
        // Without looping, clips would run out and later frames would time fewer playing sources.
        s.setLoop(true);
        s.setSpatialBlend(1);
        s.play();
        objs.push_back(&o);
    }
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        cam.transform().setLocalPosition({std::sin(t), 1.6f, std::cos(t)});
        e.frame(1.0f / 60);
    }
    benchmark::DoNotOptimize(audio.sounds().size());
}
BENCHMARK(BM_AudioFrame)->Arg(10)->Arg(100);

void BM_DecodeWav(benchmark::State& state) {
    const auto bytes = wav(1.0, 44100, 2);
    for (auto _ : state) benchmark::DoNotOptimize(decodeSound(bytes, "sounds/bench.wav").samples.data());
    // Throughput counts encoded bytes, header included, not decoded samples.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeWav);

void BM_DecodeOgg(benchmark::State& state) {
    // Starts from a path on every pass, whereas the WAV benchmark prepares its bytes before
    // timing.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            readSoundFile(MORVA_SOURCE_DIR "/tests/fixtures/audio/sounds/tone.ogg", "sounds/tone.ogg").samples.data());
}
BENCHMARK(BM_DecodeOgg);

} // namespace
