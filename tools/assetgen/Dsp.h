#pragma once
#include "assetgen/Rng.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

// Small signal-processing kit the sound recipes are written in: buffers of
// mono float samples at one fixed rate, filters, envelopes and a room reverb.
namespace morva::assetgen {

constexpr int kRate = 22050;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

using Buffer = std::vector<float>;

inline std::size_t samplesFor(double seconds) { return seconds <= 0 ? 0 : std::size_t(std::llround(seconds * kRate)); }
inline float timeAt(std::size_t i) { return float(i) / float(kRate); }
inline float seconds(const Buffer& b) { return float(b.size()) / float(kRate); }

// ---- envelopes and shaping --------------------------------------------------

inline float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
inline float smoothstep(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Linear rise over attack, then exponential fall with time constant tau.
inline float attackDecay(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Rise, hold, fall: a smooth gate from start to end with the given edges.
inline float gate(float t, float start, float end, float rise, float fall) {
    if (t < start || t > end) return 0;
    return smoothstep(start, start + rise, t) * (1.0f - smoothstep(end - fall, end, t));
}
inline float dbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
inline float semitones(float st) { return std::pow(2.0f, st / 12.0f); }
inline float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// ---- buffer operations ------------------------------------------------------

inline Buffer silence(double secs) { return Buffer(samplesFor(secs), 0.0f); }

// Adds src into dst starting at atSeconds, growing dst if needed.
void mixInto(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1.0f);
// Adds src into dst wrapping around its end: events of a loop that spill
// past the seam continue at the start.
void mixCircular(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1.0f);
void scale(Buffer& b, float gain);
float peakOf(const Buffer& b);
float rmsOf(const Buffer& b);
void normalize(Buffer& b, float targetPeak);
void reverse(Buffer& b);
void softClip(Buffer& b, float drive);
// Resamples by ratio (>1 shorter and higher), linear interpolation.
Buffer resample(const Buffer& b, float ratio);
// Ramps the first and last samples to zero so a one-shot starts and ends quietly.
void fadeEdges(Buffer& b, float fadeInSeconds, float fadeOutSeconds);
void trimTail(Buffer& b, float threshold);

template <class F> void applyEnvelope(Buffer& b, F&& env) {
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= env(timeAt(i));
}
template <class F> Buffer render(double secs, F&& fn) {
    Buffer b(samplesFor(secs));
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = fn(timeAt(i));
    return b;
}

// ---- noise ------------------------------------------------------------------

Buffer whiteNoise(Rng& rng, double secs);
Buffer pinkNoise(Rng& rng, double secs);
Buffer brownNoise(Rng& rng, double secs);

// ---- filters ----------------------------------------------------------------

// Topology-preserving state-variable filter: stable under fast modulation.
class Svf {
public:
    struct Out {
        float lp, bp, hp;
    };
    void set(float hz, float q) {
        hz = std::clamp(hz, 10.0f, 0.45f * float(kRate));
        const float g = std::tan(kPi * hz / float(kRate));
        k_ = 1.0f / std::max(q, 0.05f);
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    Out tick(float x) {
        const float v3 = x - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, v1 * k_, x - k_ * v1 - v2};
    }
    void reset() { ic1_ = ic2_ = 0; }

private:
    float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

class OnePole {
public:
    void set(float hz) { a_ = 1.0f - std::exp(-kTwoPi * std::clamp(hz, 1.0f, 0.49f * kRate) / float(kRate)); }
    float lp(float x) { return z_ += a_ * (x - z_); }
    float hp(float x) { return x - lp(x); }

private:
    float a_ = 1, z_ = 0;
};

enum class Band { Low, Band, High };

Buffer filter(const Buffer& in, Band band, float hz, float q = 0.7071f);
// Cutoff (and q) as functions of time, updated every few samples.
template <class F> Buffer filterSweep(const Buffer& in, Band band, F&& hzAt, float q = 0.7071f) {
    Buffer out(in.size());
    Svf f;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if ((i & 15) == 0) f.set(hzAt(timeAt(i)), q);
        const auto o = f.tick(in[i]);
        out[i] = band == Band::Low ? o.lp : band == Band::Band ? o.bp : o.hp;
    }
    return out;
}
inline Buffer lowpass(const Buffer& in, float hz, float q = 0.7071f) { return filter(in, Band::Low, hz, q); }
inline Buffer highpass(const Buffer& in, float hz, float q = 0.7071f) { return filter(in, Band::High, hz, q); }
inline Buffer bandpass(const Buffer& in, float hz, float q) { return filter(in, Band::Band, hz, q); }
// Two cascaded passes for a steeper slope.
inline Buffer lowpass4(const Buffer& in, float hz) { return lowpass(lowpass(in, hz), hz); }
inline Buffer highpass4(const Buffer& in, float hz) { return highpass(highpass(in, hz), hz); }

// A resonant body: a bank of decaying sine modes excited by a signal.
struct Mode {
    float hz;
    float tau; // seconds for the mode to fall by 1/e
    float gain;
};
Buffer resonate(const Buffer& exciter, const std::vector<Mode>& modes, double tailSeconds);

// ---- oscillators ------------------------------------------------------------

// A decaying sine added in place (recursive oscillator; cheap for many partials).
// Wraps around the buffer when circular is set.
void addPartial(Buffer& b, double atSeconds, float hz, float amp, float tau, float phase = 0, bool circular = false,
                float releaseAt = -1, float releaseTau = 0.05f);

enum class Wave { Sine, Saw, Square, Triangle };
// Band-limited (polyBLEP) oscillator with a frequency curve.
template <class F> Buffer oscillator(double secs, Wave wave, F&& hzAt, double phase0 = 0) {
    Buffer b(samplesFor(secs));
    double phase = phase0;
    auto blep = [](double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    };
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double dt = std::clamp(double(hzAt(timeAt(i))) / kRate, 0.0, 0.49);
        double v = 0;
        switch (wave) {
            case Wave::Sine: v = std::sin(2.0 * std::numbers::pi * phase); break;
            case Wave::Saw: v = 2.0 * phase - 1.0 - blep(phase, dt); break;
            case Wave::Square: {
                v = phase < 0.5 ? 1.0 : -1.0;
                v += blep(phase, dt);
                v -= blep(std::fmod(phase + 0.5, 1.0), dt);
                break;
            }
            case Wave::Triangle: v = 1.0 - 4.0 * std::abs(phase - 0.5); break;
        }
        b[i] = float(v);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
    }
    return b;
}
// Nearest frequency that fits a whole number of cycles in a loop.
inline float loopHz(float hz, double loopSeconds) {
    return float(std::max(1.0, std::round(hz * loopSeconds)) / loopSeconds);
}

// Plucked string (Karplus-Strong).
Buffer pluck(Rng& rng, float hz, double secs, float damping, float brightness);

// ---- space ------------------------------------------------------------------

struct Room {
    float size = 0.7f;    // comb feedback 0..0.98: longer tails with larger values
    float damping = 0.4f; // high-frequency loss per echo
    float wet = 0.3f;
    float dry = 1.0f;
    float spread = 1.0f;   // scales the delay lengths (bigger space)
    float predelay = 0.0f; // seconds
};
// One-shots grow by tailSeconds; a circular reverb treats the buffer as a loop
// (its tail wraps into the start, so the seam stays continuous).
Buffer reverb(const Buffer& in, const Room& room, double tailSeconds);
Buffer reverbCircular(const Buffer& in, const Room& room);

// Runs a stateful per-sample process over a loop twice and keeps the second
// pass, so filter states at the seam match those of a continuous repeat.
template <class F> Buffer circular(const Buffer& in, F&& tick) {
    Buffer out(in.size());
    const std::size_t n = in.size();
    for (std::size_t pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            const float y = tick(in[i], i);
            if (pass == 1) out[i] = y;
        }
    return out;
}
Buffer filterCircular(const Buffer& in, Band band, float hz, float q = 0.7071f);
template <class F> Buffer filterSweepCircular(const Buffer& in, Band band, F&& hzAt, float q = 0.7071f) {
    Svf f;
    return circular(in, [&](float x, std::size_t i) {
        if ((i & 15) == 0) f.set(hzAt(timeAt(i)), q);
        const auto o = f.tick(x);
        return band == Band::Low ? o.lp : band == Band::Band ? o.bp : o.hp;
    });
}

} // namespace morva::assetgen
