/*
 * Synthesises the building blocks of effects and music. Much of it works as source and filter: a
 * click, pulse train or noise is made first, then resonators or band filters give it colour.
 * Piano, bell and music box notes instead add decaying partials straight into the caller's buffer.
 * Random values come from an Rng passed by reference, so the order of draws is part of the sound:
 * adding or moving one changes what follows from that generator.
 */
#include "assetgen/SoundKit.h"

namespace morva::assetgen {

// Each mode gets a frequency ratio, a decay time and a gain, with higher modes fading sooner and
// tending to be quieter. For wood, mode 1 sits near 2.45 times baseHz, decays in tau / 1.8 and has
// a gain between 0.4 and 0.67. Wood, stone and plastic keep mode 0 exactly at baseHz; metal and
// glass jitter it as well.
std::vector<Mode> bodyModes(Rng& rng, Material m, float baseHz, int count, float tau) {
    static constexpr float kBar[] = {1.0f, 2.756f, 5.404f, 8.933f, 13.34f, 18.64f, 24.8f, 31.7f};
    static constexpr float kGlass[] = {1.0f, 2.32f, 4.25f, 6.63f, 9.38f, 12.6f, 16.1f, 20.0f};
    std::vector<Mode> modes;
    for (int i = 0; i < count; ++i) {
        const float fi = float(i);
        float ratio = 1, t = tau, g = 1;
        switch (m) {
            case Material::Wood:
                ratio = i == 0 ? 1.0f : 1.0f + 1.45f * fi * (1.0f + 0.12f * rng.bipolar());
                t = tau / (1.0f + 0.8f * fi);
                g = (0.6f + 0.4f * rng.uniform()) / (1.0f + 0.5f * fi);
                break;
            case Material::Metal:
                ratio = (i < 8 ? kBar[i] : 1.0f + 1.3f * std::pow(fi, 1.4f)) * (1.0f + 0.03f * rng.bipolar());
                t = tau / (1.0f + 0.25f * fi);
                g = (0.5f + 0.5f * rng.uniform()) / (1.0f + 0.3f * fi);
                break;
            case Material::Glass:
                // The table has eight entries, so later modes need the formula: mode 8 gives 52
                // before jitter.
                ratio = (i < 8 ? kGlass[i] : 20.0f + 4.0f * fi) * (1.0f + 0.04f * rng.bipolar());
                t = tau / (1.0f + 0.5f * fi);
                g = (0.5f + 0.5f * rng.uniform()) / (1.0f + 0.4f * fi);
                break;
            case Material::Stone:
                ratio = i == 0 ? 1.0f : 1.0f + 1.7f * fi * (1.0f + 0.2f * rng.bipolar());
                t = tau / (1.0f + fi);
                g = (0.5f + 0.5f * rng.uniform()) / (1.0f + 0.4f * fi);
                break;
            case Material::Plastic:
                ratio = i == 0 ? 1.0f : 1.0f + 1.6f * fi * (1.0f + 0.1f * rng.bipolar());
                t = tau / (1.0f + 1.2f * fi);
                g = (0.6f + 0.4f * rng.uniform()) / (1.0f + 0.6f * fi);
                break;
        }
        modes.push_back({baseHz * ratio, t, g});
    }
    return modes;
}

// Hardness 0 gives a dull 8 ms contact filtered at 1200 Hz, hardness 1 a bright 0.8 ms one at 9000
// Hz. The buffer lasts eight decay constants, so the burst has faded to about 0.0003 of its start
// when it ends.
Buffer strikeExciter(Rng& rng, float hardness, float gain) {
    const float len = lerp(0.008f, 0.0008f, hardness);
    Buffer b = whiteNoise(rng, len * 4.0f);
    applyEnvelope(b, [&](float t) { return gain * std::exp(-t / (len * 0.5f)); });
    return lowpass(b, lerp(1200.0f, 9000.0f, hardness));
}

Buffer knock(Rng& rng, Material m, float baseHz, float hardness, float tau, int modes, float contact) {
    const Buffer ex = strikeExciter(rng, hardness);
    Buffer out = resonate(ex, bodyModes(rng, m, baseHz, modes, tau), tau * 7.0f);
    // The body is levelled before the click joins it, so contact sets the click's strength against
    // a body at 1 whatever the modes add up to.
    normalize(out, 1.0f);
    Buffer click = ex;
    normalize(click, contact);
    mixInto(out, click, 0.0);
    return out;
}

// The pitch falls towards hzEnd with a time constant of 0.4 tau: from 120 to 50 Hz with tau 0.1,
// it has reached about 76 Hz after 0.04 s.
Buffer thud(float hzStart, float hzEnd, float tau, double secs) {
    Buffer b =
        oscillator(secs, Wave::Sine, [&](float t) { return hzEnd + (hzStart - hzEnd) * std::exp(-t / (tau * 0.4f)); });
    // The 2 ms ramp starts the sound from zero and avoids a click.
    applyEnvelope(b, [&](float t) { return std::min(1.0f, t / 0.002f) * std::exp(-t / tau); });
    return b;
}

Buffer bounces(Rng& rng, Material m, float baseHz, float hardness, float tau, int count, float firstGap, float decay) {
    Buffer out;
    double t = 0;
    float amp = 1, gap = firstGap;
    for (int k = 0; k < count; ++k) {
        // Weaker hits also ring for less time: amp 0.5 shortens tau to 0.8 of its value.
        Buffer hit = knock(rng, m, baseHz * (1.0f + 0.04f * rng.bipolar()), hardness, tau * (0.6f + 0.4f * amp));
        mixInto(out, hit, t, amp * (0.8f + 0.2f * rng.uniform()));
        t += gap * (0.85f + 0.3f * rng.uniform());
        // With firstGap 0.3 and decay 0.6 the gaps are nominally 0.3, 0.18 and 0.108 s, before the
        // 15 percent variation either way.
        gap *= decay;
        amp *= decay + 0.1f * rng.bipolar();
    }
    return out;
}

std::vector<Mode> creakBody(Rng& rng, float baseHz, float tau) {
    std::vector<Mode> modes;
    // Braced initialisers are evaluated left to right, so the three draws keep a fixed order.
    const float ratios[] = {1.0f, rng.range(1.5f, 1.9f), rng.range(2.7f, 3.3f), rng.range(4.4f, 5.2f)};
    for (int i = 0; i < 4; ++i)
        modes.push_back({baseHz * ratios[i], tau / (1.0f + 0.5f * float(i)), 1.0f / (1.0f + 0.7f * float(i))});
    // A mode well below the base rings longest and gives the creak some weight.
    modes.push_back({baseHz * 0.3f, tau * 2.5f, 0.5f});
    return modes;
}

// Fires an impulse whenever the phase passes 1, like a surface that sticks and slips, then rings
// the train through p.body. A rate of 20 gives an impulse about every 0.05 s.
Buffer creak(Rng& rng, const CreakParams& p) {
    Buffer ex(samplesFor(p.seconds), 0.0f);
    double phase = 0;
    float periodScale = 1;
    for (std::size_t i = 0; i < ex.size(); ++i) {
        const float t = timeAt(i);
        const float a = p.amp(t);
        phase += double(p.rate(t)) * periodScale / kRate;
        if (phase >= 1.0) {
            // Keeping the remainder instead of resetting to 0 stops rounding to whole samples from
            // lowering the average rate.
            phase -= 1.0;
            ex[i] += a * (0.6f + 0.4f * rng.uniform());
            periodScale = 1.0f + p.jitter * rng.bipolar();
        }
        ex[i] += p.grit * a * 0.05f * rng.bipolar();
    }
    return resonate(ex, p.body, 0.15);
}

Buffer friction(Rng& rng, double secs, float centerHz, float q, float roughness, const Curve& amp) {
    Buffer n = bandpass(whiteNoise(rng, secs), centerHz, q);
    Buffer rough = lowpass(whiteNoise(rng, secs), 35.0f);
    normalize(rough, 1.0f);
    // Roughness 0 leaves the factor at 1; roughness 1 makes the level follow the slow noise
    // entirely, which gives the stutter.
    for (std::size_t i = 0; i < n.size(); ++i)
        n[i] *= amp(timeAt(i)) * (1.0f - roughness + roughness * std::abs(rough[i]) * 1.5f);
    return n;
}

Buffer grains(Rng& rng, const GrainParams& p) {
    // Extra room past p.seconds lets grains that start late fade out.
    Buffer out(samplesFor(p.seconds + (p.ring > 0 ? p.ring * 8.0f : p.grainSeconds * 4.0f)), 0.0f);
    const std::size_t n = samplesFor(p.seconds);
    const std::size_t glen = std::max<std::size_t>(2, samplesFor(p.grainSeconds));
    for (std::size_t i = 0; i < n; ++i) {
        const float t = timeAt(i);
        // Grains per second over samples per second is the chance for one sample, so a density of
        // 200 averages 200 grains a second.
        if (!rng.chance(p.density(t) / float(kRate))) continue;
        const float u = rng.uniform();
        // Squaring favours quiet grains within 0.15 to 1: u = 0.5 gives about 0.36.
        const float a = 0.15f + 0.85f * u * u;
        if (p.ring > 0) {
            // Even spread by pitch, not by hertz: between 1000 and 4000 the midpoint is 2000.
            // lowHz must be above 0 here.
            const float hz = p.lowHz * std::pow(p.highHz / p.lowHz, rng.uniform());
            addPartial(out, t, hz, a, p.ring * rng.range(0.5f, 1.5f), rng.range(0.0f, kTwoPi));
        } else {
            for (std::size_t k = 0; k < glen && i + k < out.size(); ++k)
                out[i + k] += a * rng.bipolar() * std::exp(-float(k) / float(glen) * 3.0f);
        }
    }
    // Ringing grains were already placed within the band, so they skip the filters.
    if (p.ring > 0) return out;
    return lowpass(highpass(out, p.lowHz), p.highHz);
}

// Four resonances as centre, bandwidth and gain. The wide bands of 'h' make it breathy: 700 / 300
// is a Q of about 2.3, against 10.6 for the first band of 'a'. Unlisted letters get a neutral set.
Vowel vowel(char v) {
    switch (v) {
        case 'a': return {{{850, 80, 1.0f}, {1220, 90, 0.6f}, {2810, 120, 0.25f}, {3600, 150, 0.1f}}};
        case 'e': return {{{500, 70, 1.0f}, {1900, 100, 0.45f}, {2600, 120, 0.3f}, {3500, 150, 0.1f}}};
        case 'i': return {{{320, 60, 1.0f}, {2500, 100, 0.3f}, {3100, 120, 0.25f}, {3800, 150, 0.1f}}};
        case 'o': return {{{500, 70, 1.0f}, {850, 80, 0.6f}, {2600, 120, 0.12f}, {3400, 150, 0.05f}}};
        case 'u': return {{{350, 60, 1.0f}, {750, 70, 0.4f}, {2400, 120, 0.08f}, {3300, 150, 0.04f}}};
        case 'm': return {{{280, 60, 1.0f}, {1200, 150, 0.08f}, {2300, 200, 0.04f}, {3300, 200, 0.02f}}};
        case 'h': return {{{700, 300, 0.6f}, {1500, 400, 0.5f}, {2700, 400, 0.4f}, {4000, 500, 0.3f}}};
        default: return {{{600, 80, 1.0f}, {1500, 100, 0.5f}, {2500, 120, 0.25f}, {3500, 150, 0.1f}}};
    }
}

Vowel mixVowel(const Vowel& a, const Vowel& b, float t) {
    Vowel out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = {lerp(a[i].hz, b[i].hz, t), lerp(a[i].bw, b[i].bw, t), lerp(a[i].gain, b[i].gain, t)};
    return out;
}

namespace {

Buffer formantBank(const Buffer& x, const std::function<Vowel(float)>& vowelAt, float shift) {
    std::array<Svf, 4> filters;
    Buffer out(x.size(), 0.0f);
    Vowel v = vowelAt(0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Retuning every 32 samples saves work while the filters keep their state. It happens at i
        // = 0 too, so they are tuned before the first tick. Shift sits in the Q as well, which
        // keeps the bandwidth in hertz unchanged.
        if ((i & 31) == 0) {
            v = vowelAt(timeAt(i));
            for (std::size_t k = 0; k < 4; ++k) filters[k].set(v[k].hz * shift, v[k].hz * shift / v[k].bw);
        }
        float y = 0;
        for (std::size_t k = 0; k < 4; ++k) y += filters[k].tick(x[i]).bp * v[k].gain;
        out[i] = y;
    }
    return out;
}

} // namespace

// Builds a pulse train and a breath noise separately, balances their levels, then sends the sum
// through formantBank. Where pitch is 0 or less the pulses stop and the phase holds still, but
// breath goes on.
Buffer voice(Rng& rng, const VoiceParams& p) {
    const std::size_t n = samplesFor(p.seconds);
    Buffer voiced(n, 0.0f), breath(n, 0.0f);
    double phase = 0;
    float periodScale = 1, pulseAmp = 1;
    OnePole tilt1, tilt2;
    tilt1.set(600.0f);
    tilt2.set(900.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = timeAt(i);
        const float hz = p.pitch(t);
        float pulse = 0;
        if (hz > 0) {
            phase += double(hz) * periodScale / kRate;
            if (phase >= 1.0) {
                phase -= 1.0;
                periodScale = 1.0f + p.jitter * rng.gauss();
                pulseAmp = 1.0f + p.shimmer * rng.bipolar();
                // A fry cycle is weaker and runs its phase 1.7 times faster, so the next pulse
                // arrives early.
                if (rng.chance(p.fry)) {
                    pulseAmp *= 0.25f;
                    periodScale *= 1.7f;
                }
                pulse = pulseAmp;
            }
        }
        voiced[i] = tilt2.lp(tilt1.lp(pulse)) * p.amp(t);
        // Aspiration pulses with the glottal cycle.
        breath[i] = rng.bipolar() * p.breath(t) * p.amp(t) * (phase < 0.5 ? 1.0f : 0.6f);
    }
    const float vr = rmsOf(voiced), br = rmsOf(breath);
    if (vr > 1e-9f) scale(voiced, 1.0f / vr);
    if (br > 1e-9f) {
        // Keep the breath level relative to a full voice, not to its own loudness.
        float meanBreath = 0;
        for (std::size_t i = 0; i < n; i += 64) meanBreath += p.breath(timeAt(i)) * p.amp(timeAt(i));
        // Rounds up to the number of samples visited: n = 130 visits 0, 64 and 128, and (130 + 63)
        // / 64 is 3.
        meanBreath /= float((n + 63) / 64);
        scale(breath, meanBreath / br);
    }
    for (std::size_t i = 0; i < n; ++i) voiced[i] += breath[i];
    return formantBank(voiced, p.vowelAt, p.formantShift);
}

Buffer whisper(Rng& rng, double secs, const std::function<Vowel(float)>& vowelAt, const Curve& amp) {
    Buffer n = whiteNoise(rng, secs);
    applyEnvelope(n, amp);
    return formantBank(n, vowelAt, 1.0f);
}

void pianoNote(Buffer& b, double at, float hz, float velocity, float duration, bool circularWrap, float detuneCents) {
    // Low notes ring longer: 3.5 s at 220 Hz, about 1.5 s at 880, held within 0.4 to 7.
    const float tau1 = std::clamp(3.5f * std::pow(220.0f / hz, 0.6f), 0.4f, 7.0f);
    const float detune = std::pow(2.0f, detuneCents / 1200.0f);
    for (int n = 1; n <= 12; ++n) {
        // Stiff strings stretch their overtones: partial 10 lies about 2 percent above ten times
        // hz. The partials rise with n, so the loop can stop at the first one above the limit.
        const float fn = float(n) * hz * std::sqrt(1.0f + 0.0004f * float(n * n));
        if (fn > 7000.0f) break;
        // A harder strike is brighter: the falloff per partial is 0.15 at velocity 1 and 0.35 near
        // 0.
        const float amp = velocity / float(n) * std::exp(-float(n - 1) * (0.35f - 0.2f * velocity));
        const float tau = tau1 / (1.0f + 0.45f * float(n - 1));
        // Two copies, tuned slightly up and down, beat against each other like paired strings.
        addPartial(b, at, fn * detune, amp * 0.5f, tau, 0, circularWrap, duration, 0.12f);
        addPartial(b, at, fn / detune, amp * 0.5f, tau * 1.1f, 0.5f, circularWrap, duration, 0.15f);
    }
}

void bellStrike(Buffer& b, double at, float hz, float amp, float tauScale, bool circularWrap) {
    struct P {
        float ratio, gain, tau;
    };
    static constexpr P kParts[] = {
        {0.5f, 0.7f, 1.0f},   {1.0f, 0.8f, 0.7f},   {1.19f, 0.5f, 0.5f},   {1.5f, 0.35f, 0.35f}, {2.0f, 0.6f, 0.3f},
        {2.51f, 0.25f, 0.2f}, {2.66f, 0.2f, 0.18f}, {3.01f, 0.22f, 0.15f}, {4.16f, 0.12f, 0.1f}, {5.43f, 0.08f, 0.07f}};
    // The ratio doubles as the starting phase, which staggers the partials without needing an Rng.
    for (const P& p : kParts) addPartial(b, at, hz * p.ratio, amp * p.gain, p.tau * tauScale, p.ratio, circularWrap);
}

// The higher partials die within a fraction of the fundamental's 1.3 s, leaving a metallic pluck
// and then a nearly pure tone.
void musicBoxNote(Buffer& b, double at, float hz, float amp, bool circularWrap) {
    addPartial(b, at, hz, amp, 1.3f, 0, circularWrap);
    addPartial(b, at, hz * 2.0f, amp * 0.08f, 0.6f, 0.3f, circularWrap);
    addPartial(b, at, hz * 6.27f, amp * 0.22f, 0.12f, 0.1f, circularWrap);
    addPartial(b, at, hz * 17.55f, amp * 0.05f, 0.03f, 0.2f, circularWrap);
}

Buffer sawNote(Rng& rng, float hz, double secs, float attack, float release, float cutoffHz, int voices,
               float detuneCents, float vibratoHz) {
    Buffer sum(samplesFor(secs), 0.0f);
    for (int v = 0; v < voices; ++v) {
        // Spreads voices evenly from -1 to 1: three voices at 12 cents play at -12, 0 and 12. A
        // single voice stays in tune and avoids dividing by zero.
        const float spread = voices > 1 ? (float(v) / float(voices - 1) * 2.0f - 1.0f) : 0.0f;
        const float f = hz * std::pow(2.0f, spread * detuneCents / 1200.0f);
        const float vibPhase = rng.range(0.0f, kTwoPi);
        Buffer o = oscillator(
            secs, Wave::Saw, [&](float t) { return f * (1.0f + 0.004f * std::sin(kTwoPi * vibratoHz * t + vibPhase)); },
            rng.uniform());
        // Dividing by the voice count keeps the level from growing as voices are added.
        mixInto(sum, o, 0.0, 1.0f / float(voices));
    }
    Buffer out = lowpass(sum, cutoffHz, 0.8f);
    const float len = float(secs);
    applyEnvelope(out, [&](float t) { return gate(t, 0.0f, len, attack, release); });
    return out;
}

// A falling sine with a short noise burst for the stick. Seven time constants bring the tone down
// to about 0.001 by the end, so the cut is hard to hear.
Buffer drumHit(Rng& rng, float hzStart, float hzEnd, float tau, float noiseAmount) {
    const double len = tau * 7.0;
    Buffer b =
        oscillator(len, Wave::Sine, [&](float t) { return hzEnd + (hzStart - hzEnd) * std::exp(-t / (tau * 0.3f)); });
    applyEnvelope(b, [&](float t) { return std::min(1.0f, t / 0.001f) * std::exp(-t / tau); });
    Buffer n = lowpass(whiteNoise(rng, 0.1), 1200.0f);
    applyEnvelope(n, [](float t) { return std::exp(-t / 0.015f); });
    mixInto(b, n, 0.0, noiseAmount);
    return b;
}

} // namespace morva::assetgen
