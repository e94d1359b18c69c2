/*
 * Implements the sample-level tools for building sounds: mixing, level control, noise, filters,
 * resonant modes, plucked strings and reverb. One-shot versions start from silence and may
 * lengthen the buffer for a tail, while circular ones keep its length. The circular filter and
 * reverb run the loop twice with one persistent state and keep the second pass, whereas circular
 * mixing and partials write past the end straight into the start.
 */
#include "assetgen/Dsp.h"

namespace morva::assetgen {

void mixInto(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
    const std::size_t at = samplesFor(atSeconds);
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void mixCircular(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
    if (dst.empty()) return;
    const std::size_t n = dst.size();
    double loop = double(n) / kRate;
    // fmod keeps the sign, so a negative time needs one more loop added: in a 4 s loop, -1 becomes
    // 3.
    double at = std::fmod(atSeconds, loop);
    if (at < 0) at += loop;
    // Rounding can land exactly on n, which the modulo turns back into 0.
    std::size_t j = samplesFor(at) % n;
    for (std::size_t i = 0; i < src.size(); ++i) {
        dst[j] += src[i] * gain;
        if (++j == n) j = 0;
    }
}

void scale(Buffer& b, float gain) {
    for (float& s : b) s *= gain;
}

float peakOf(const Buffer& b) {
    float p = 0;
    for (float s : b) p = std::max(p, std::abs(s));
    return p;
}

float rmsOf(const Buffer& b) {
    if (b.empty()) return 0;
    double sum = 0;
    for (float s : b) sum += double(s) * s;
    return float(std::sqrt(sum / double(b.size())));
}

void normalize(Buffer& b, float targetPeak) {
    const float p = peakOf(b);
    // A silent buffer stays as it is instead of being divided by zero.
    if (p > 1e-9f) scale(b, targetPeak / p);
}

void reverse(Buffer& b) { std::reverse(b.begin(), b.end()); }

void softClip(Buffer& b, float drive) {
    // Scaled so that an input of 1 still comes out as 1 whatever the drive; drive must not be
    // zero.
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : b) s = std::tanh(s * drive) * norm;
}

Buffer resample(const Buffer& b, float ratio) {
    if (b.empty() || ratio <= 0) return b;
    // Ratio 2 turns 100 samples into 50, with output 10 read from position 20. Ratio 0.5 gives
    // 200, and the last reads position 99.5, where the clamp below repeats the final sample.
    const std::size_t n = std::size_t(double(b.size()) / ratio);
    Buffer out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double pos = double(i) * ratio;
        const std::size_t k = std::size_t(pos);
        const float f = float(pos - double(k));
        const float a = b[std::min(k, b.size() - 1)];
        const float c = b[std::min(k + 1, b.size() - 1)];
        out[i] = a + (c - a) * f;
    }
    return out;
}

void fadeEdges(Buffer& b, float fadeInSeconds, float fadeOutSeconds) {
    const std::size_t in = std::min(samplesFor(fadeInSeconds), b.size());
    const std::size_t out = std::min(samplesFor(fadeOutSeconds), b.size());
    for (std::size_t i = 0; i < in; ++i) b[i] *= float(i) / float(in);
    // Counts back from the last sample, which becomes zero. Squaring bends the ramp: over 4
    // samples the gains from the end are 0, 1/16, 1/4 and 9/16.
    for (std::size_t i = 0; i < out; ++i) {
        const float g = float(i) / float(out);
        b[b.size() - 1 - i] *= g * g;
    }
}

void trimTail(Buffer& b, float threshold) {
    // The threshold is relative to the peak: 0.001 with a peak of 0.8 cuts below 0.0008. In an
    // all-zero buffer the limit is 0, nothing lies below it, and the length stays.
    const float limit = peakOf(b) * threshold;
    std::size_t end = b.size();
    while (end > 0 && std::abs(b[end - 1]) < limit) --end;
    // Keep a little of the quiet tail so the fade-out has room.
    b.resize(std::min(b.size(), end + samplesFor(0.05)));
}

Buffer whiteNoise(Rng& rng, double secs) {
    Buffer b(samplesFor(secs));
    for (float& s : b) s = rng.bipolar();
    return b;
}

Buffer pinkNoise(Rng& rng, double secs) {
    Buffer b(samplesFor(secs));
    float b0 = 0, b1 = 0, b2 = 0;
    for (float& s : b) {
        const float w = rng.bipolar();
        // Three one-pole low-passes with staggered corners, plus some raw noise, add up to a slope
        // of roughly 3 dB per octave.
        b0 = 0.99765f * b0 + w * 0.0990460f;
        b1 = 0.96300f * b1 + w * 0.2965164f;
        b2 = 0.57000f * b2 + w * 1.0526913f;
        s = (b0 + b1 + b2 + w * 0.1848f) * 0.25f;
    }
    return b;
}

Buffer brownNoise(Rng& rng, double secs) {
    Buffer b(samplesFor(secs));
    float y = 0;
    for (float& s : b) {
        // The 0.995 leak pulls the running sum back towards zero; a plain sum would wander off
        // without bound.
        y = 0.995f * y + rng.bipolar() * 0.06f;
        s = y;
    }
    return b;
}

Buffer filter(const Buffer& in, Band band, float hz, float q) {
    Svf f;
    f.set(hz, q);
    Buffer out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const auto o = f.tick(in[i]);
        out[i] = band == Band::Low ? o.lp : band == Band::Band ? o.bp : o.hp;
    }
    return out;
}

Buffer filterCircular(const Buffer& in, Band band, float hz, float q) {
    Svf f;
    f.set(hz, q);
    // The filter is captured by reference, so the second pass starts from the state the first one
    // left.
    return circular(in, [&](float x, std::size_t) {
        const auto o = f.tick(x);
        return band == Band::Low ? o.lp : band == Band::Band ? o.bp : o.hp;
    });
}

Buffer resonate(const Buffer& exciter, const std::vector<Mode>& modes, double tailSeconds) {
    Buffer out(exciter.size() + samplesFor(tailSeconds), 0.0f);
    for (const Mode& m : modes) {
        // Skips modes close to or above half the sample rate, which would alias; the limit is
        // 10584 Hz.
        if (m.hz <= 0 || m.hz >= 0.48f * kRate) continue;
        const double w = 2.0 * std::numbers::pi * m.hz / kRate;
        // Per-sample decay: a tau of 0.1 s spans 2205 samples, after which the mode has fallen to
        // 1/e.
        const double r = std::exp(-1.0 / (std::max(m.tau, 1e-4f) * kRate));
        const double a1 = 2.0 * r * std::cos(w);
        const double a2 = r * r;
        // The recursion's impulse response carries a factor 1/sin(w). Multiplying by sin(w)
        // cancels it, so gain sets the level independently of the mode's frequency.
        const double b0 = m.gain * std::sin(w);
        double y1 = 0, y2 = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double x = i < exciter.size() ? exciter[i] : 0.0;
            const double y = b0 * x + a1 * y1 - a2 * y2;
            y2 = y1;
            y1 = y;
            out[i] += float(y);
        }
    }
    return out;
}

void addPartial(Buffer& b, double atSeconds, float hz, float amp, float tau, float phase, bool circularWrap,
                float releaseAt, float releaseTau) {
    if (b.empty() || hz <= 0 || hz >= 0.48f * kRate || amp == 0) return;
    const std::size_t n = b.size();
    std::size_t start = samplesFor(std::max(0.0, atSeconds));
    // A loop wraps a late start around; a one-shot drops a partial that begins past its end.
    if (circularWrap) start %= n;
    else if (start >= n) return;
    const double w = 2.0 * std::numbers::pi * hz / kRate;
    const double cw = std::cos(w), sw = std::sin(w);
    double c = std::cos(phase), s = std::sin(phase);
    double a = amp;
    const double d = std::exp(-1.0 / (std::max(tau, 1e-4f) * kRate));
    const double dr = std::exp(-1.0 / (std::max(releaseTau, 1e-4f) * kRate));
    // The release time counts from the partial's own start. Without a release the largest index
    // stands in, so the normal decay applies throughout.
    const std::size_t releaseSample = releaseAt >= 0 ? samplesFor(releaseAt) : std::size_t(-1);
    // After 6.9 time constants the amplitude is down to about 0.001, or -60 dB, so the rest is not
    // computed. The 60 s cap bounds very long decays.
    std::size_t length = std::size_t(std::min(6.9 * std::max(tau, releaseTau), 60.0) * kRate) + 1;
    if (releaseAt >= 0) length = std::min(length, releaseSample + std::size_t(6.9 * releaseTau * kRate) + 1);
    if (!circularWrap) length = std::min(length, n - start);
    // A 1.5 ms onset ramp: a partial starting at a non-zero phase would click.
    const std::size_t ramp = 33;
    std::size_t j = start;
    for (std::size_t i = 0; i < length; ++i) {
        b[j] += float(a * s * (i < ramp ? double(i) / ramp : 1.0));
        // Turns the (c, s) pair by one sample's angle with the addition formulas, avoiding a sin
        // call per sample. Both new values need the old c, hence the temporary.
        const double nc = c * cw - s * sw;
        s = s * cw + c * sw;
        c = nc;
        a *= i < releaseSample ? d : dr;
        // Rounding slowly moves the pair off the unit circle, so its length is reset to 1 every
        // 4096 samples.
        if ((i & 4095) == 4095) {
            const double norm = 1.0 / std::sqrt(c * c + s * s);
            c *= norm;
            s *= norm;
        }
        // A circular partial longer than the buffer laps it and adds onto its own earlier part.
        if (++j == n) j = 0;
    }
}

Buffer pluck(Rng& rng, float hz, double secs, float damping, float brightness) {
    // The delay line's length sets the pitch: 440 Hz gives 50 samples after truncation.
    const std::size_t period = std::max<std::size_t>(2, std::size_t(float(kRate) / hz));
    std::vector<float> line(period);
    float z = 0;
    for (float& s : line) {
        // Smooths the starting noise: brightness 1 keeps it raw, smaller values give a duller
        // pluck.
        z += brightness * (rng.bipolar() - z);
        s = z;
    }
    Buffer out(samplesFor(secs));
    std::size_t idx = 0;
    float prev = 0;
    for (float& s : out) {
        const float cur = line[idx];
        // Averaging neighbours on each trip round the line wears high frequencies down faster than
        // low ones, while damping below 1 makes the whole string fade.
        const float next = damping * 0.5f * (cur + prev);
        prev = cur;
        line[idx] = next;
        s = cur;
        if (++idx == period) idx = 0;
    }
    return out;
}

namespace {

// Feedback delay that repeats its input every n samples. The one-pole low-pass inside the loop
// dulls each repeat further, and feedback must stay below 1 for the echoes to die away.
class Comb {
public:
    explicit Comb(std::size_t n) : buf_(std::max<std::size_t>(n, 1), 0.0f) {}
    float tick(float x, float feedback, float damp) {
        const float y = buf_[i_];
        store_ = y * (1.0f - damp) + store_ * damp;
        buf_[i_] = x + store_ * feedback;
        if (++i_ == buf_.size()) i_ = 0;
        return y;
    }

private:
    std::vector<float> buf_;
    std::size_t i_ = 0;
    float store_ = 0;
};

// Thickens the echoes: an impulse comes out inverted at once, then returns every n samples at 1,
// 0.5, 0.25 and so on.
class Allpass {
public:
    explicit Allpass(std::size_t n) : buf_(std::max<std::size_t>(n, 1), 0.0f) {}
    float tick(float x) {
        const float b = buf_[i_];
        buf_[i_] = x + b * 0.5f;
        if (++i_ == buf_.size()) i_ = 0;
        return b - x;
    }

private:
    std::vector<float> buf_;
    std::size_t i_ = 0;
};

class Reverb {
public:
    explicit Reverb(const Room& room) : room_(room), pre_(samplesFor(room.predelay) + 1, 0.0f) {
        // Delays in samples, 558 being about 25 ms. Their unequal lengths keep the echoes from
        // piling up on a common period.
        static constexpr int kCombs[] = {558, 594, 638, 678, 711, 745, 778, 808};
        static constexpr int kAllpasses[] = {278, 220, 170, 112};
        for (int c : kCombs) combs_.emplace_back(std::size_t(float(c) * room.spread));
        for (int a : kAllpasses) allpasses_.emplace_back(std::size_t(float(a) * room.spread));
    }
    float tick(float x) {
        pre_[preIdx_] = x;
        if (++preIdx_ == pre_.size()) preIdx_ = 0;
        // After the advance the index points at the oldest sample. The ring holds one slot more
        // than the predelay, so with no predelay this is the x just written.
        const float delayed = pre_[preIdx_];
        float acc = 0;
        // The combs run side by side and are summed; the all-passes then work on that sum in
        // series.
        for (Comb& c : combs_) acc += c.tick(delayed * 0.015f, room_.size, room_.damping);
        for (Allpass& a : allpasses_) acc = a.tick(acc);
        return x * room_.dry + acc * room_.wet * 3.0f;
    }

private:
    Room room_;
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    std::vector<float> pre_;
    std::size_t preIdx_ = 0;
};

} // namespace

Buffer reverb(const Buffer& in, const Room& room, double tailSeconds) {
    Reverb r(room);
    Buffer out(in.size() + samplesFor(tailSeconds));
    // Silence fed in after the input lets the echoes ring out.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = r.tick(i < in.size() ? in[i] : 0.0f);
    return out;
}

Buffer reverbCircular(const Buffer& in, const Room& room) {
    Reverb r(room);
    return circular(in, [&](float x, std::size_t) { return r.tick(x); });
}

} // namespace morva::assetgen
