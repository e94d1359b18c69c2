#pragma once
#include "assetgen/Dsp.h"

#include <array>
#include <functional>
#include <vector>

// Building blocks a level above the filters: struck bodies, friction,
// creaks, voices and instruments. Each returns or adds plain buffers.
namespace morva::assetgen {

using Curve = std::function<float(float)>;
inline Curve constant(float v) {
    return [v](float) { return v; };
}
// Straight line from a (at t=0) to b (at t=secs), held afterwards.
inline Curve ramp(float a, float b, float secs) {
    return [=](float t) { return lerp(a, b, clamp01(t / secs)); };
}
// Exponential glide from a to b over secs (good for pitch).
inline Curve glide(float a, float b, float secs) {
    return [=](float t) { return a * std::pow(b / a, clamp01(t / secs)); };
}

// ---- materials --------------------------------------------------------------

enum class Material { Wood, Metal, Glass, Stone, Plastic };
std::vector<Mode> bodyModes(Rng& rng, Material m, float baseHz, int count, float tau);

// A short noise burst: the contact of a strike. hardness 0 (soft, dull) .. 1 (sharp).
Buffer strikeExciter(Rng& rng, float hardness, float gain = 1.0f);
// A strike on a resonant body, with some of the raw contact mixed in.
Buffer knock(Rng& rng, Material m, float baseHz, float hardness, float tau, int modes = 6, float contact = 0.3f);
// A low pitched drop (body or floor thump).
Buffer thud(float hzStart, float hzEnd, float tau, double secs);
// Bounces of a dropped object: each strike weaker and sooner than the last.
Buffer bounces(Rng& rng, Material m, float baseHz, float hardness, float tau, int count, float firstGap,
               float decay = 0.55f);

// ---- friction ---------------------------------------------------------------

// Stick-slip: a train of tiny slips at a varying rate ringing a body.
// Slow rates give wood creaks, fast rates give squeals.
struct CreakParams {
    double seconds = 1.0;
    Curve rate = constant(60.0f); // slips per second
    Curve amp = constant(1.0f);
    float jitter = 0.15f; // period variation
    std::vector<Mode> body;
    float grit = 0.1f; // broadband scrape under the slips
};
Buffer creak(Rng& rng, const CreakParams& p);
std::vector<Mode> creakBody(Rng& rng, float baseHz, float tau);

// Sliding contact: filtered noise with a rough amplitude.
Buffer friction(Rng& rng, double secs, float centerHz, float q, float roughness, const Curve& amp);

// Many tiny grains (gravel crunch, skitter, shards) with a density over time.
struct GrainParams {
    double seconds = 0.3;
    Curve density = constant(200.0f); // grains per second
    float lowHz = 1500, highHz = 6000;
    float grainSeconds = 0.002f;
    float ring = 0.0f; // 0: noise grains, >0: grains ring as tiny modes with this tau
};
Buffer grains(Rng& rng, const GrainParams& p);

// ---- voices (no words: breath, hums, grunts, cries) -------------------------

struct Formant {
    float hz, bw, gain;
};
using Vowel = std::array<Formant, 4>;
Vowel vowel(char v); // 'a','e','i','o','u','@' (neutral),'m' (hum), 'h' (breath)
Vowel mixVowel(const Vowel& a, const Vowel& b, float t);

struct VoiceParams {
    double seconds = 1.0;
    Curve pitch = constant(200.0f);
    Curve amp = constant(1.0f);
    Curve breath = constant(0.1f); // aspiration noise level relative to voicing
    std::function<Vowel(float)> vowelAt = [](float) { return vowel('@'); };
    float jitter = 0.02f;      // pitch wobble per cycle
    float shimmer = 0.1f;      // loudness wobble per cycle
    float fry = 0.0f;          // chance of a skipped, creaky cycle
    float formantShift = 1.0f; // scales every formant (smaller throats sound higher)
};
Buffer voice(Rng& rng, const VoiceParams& p);
// Unvoiced: noise through moving formants.
Buffer whisper(Rng& rng, double secs, const std::function<Vowel(float)>& vowelAt, const Curve& amp);

// ---- instruments (notes added at a time, optionally wrapping a loop) ------------

void pianoNote(Buffer& b, double at, float hz, float velocity, float duration, bool circular, float detuneCents = 3.0f);
void bellStrike(Buffer& b, double at, float hz, float amp, float tauScale, bool circular);
void musicBoxNote(Buffer& b, double at, float hz, float amp, bool circular);
// A sustained ensemble note (detuned saws through a low-pass) of the given length.
Buffer sawNote(Rng& rng, float hz, double secs, float attack, float release, float cutoffHz, int voices = 4,
               float detuneCents = 12.0f, float vibratoHz = 0.0f);
Buffer drumHit(Rng& rng, float hzStart, float hzEnd, float tau, float noiseAmount);

} // namespace morva::assetgen
