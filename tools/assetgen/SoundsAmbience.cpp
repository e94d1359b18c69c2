// Seamless ambience beds: the house, the night outside, the forest, wind,
// crickets and the cellar. Everything here is built as a loop: modulations
// complete whole cycles, events wrap around the seam and filters run circularly.
#include "assetgen/SoundRecipes.h"

namespace morva::assetgen {

namespace {

// A slow wandering value in 0..1 that repeats exactly every loop.
Curve wander(Rng& rng, double loop, std::vector<int> cycles) {
    // The phases are drawn once, when the curve is built, and the returned lambda holds its own
    // copies, so it can outlive this call and gives the same value for the same t.
    std::vector<float> phases;
    for (std::size_t i = 0; i < cycles.size(); ++i) phases.push_back(rng.range(0.0f, kTwoPi));
    // Sine i runs a whole number of cycles per loop, so t and t + loop give the same result.
    // Weights fall as 1, 1/2, 1/3 and so on, and dividing by their sum keeps the result in 0..1.
    // The cycles list must not be empty, or that sum stays 0.
    return [=](float t) {
        float v = 0, norm = 0;
        for (std::size_t i = 0; i < cycles.size(); ++i) {
            const float w = 1.0f / float(i + 1);
            v += w * std::sin(kTwoPi * float(cycles[i]) * t / float(loop) + phases[i]);
            norm += w;
        }
        return 0.5f + 0.5f * v / norm;
    };
}

// Three noise layers ride on one gust curve: two howling bands cut from the same pink noise and a
// low brown-noise roar. The whistle and roar arguments set the balance.
Buffer windBed(Rng& rng, double loop, float whistle, float roar) {
    const Curve gust = wander(rng, loop, {1, 2, 3, 5, 8});
    const Curve pitch = wander(rng, loop, {1, 3, 4});
    Buffer n = pinkNoise(rng, loop);
    // The pitch curve spans 0..1, so this band wanders between 450 and 950 Hz and the next between
    // 900 and 1600 Hz.
    Buffer howl = filterSweepCircular(
        n, Band::Band, [&](float t) { return 450.0f + 500.0f * pitch(t); }, 4.0f);
    // Reading the curve 3 s ahead keeps the two howls from moving in step, and it still closes at
    // the seam because the curve is periodic over the loop.
    Buffer howl2 = filterSweepCircular(
        n, Band::Band, [&](float t) { return 900.0f + 700.0f * pitch(t + 3.0f); }, 6.0f);
    Buffer low = filterCircular(brownNoise(rng, loop), Band::Low, 220.0f);
    // Filtering leaves the layers at unpredictable levels, so they are brought to a common peak
    // before whistle and roar scale them.
    normalize(howl, 1.0f);
    normalize(howl2, 1.0f);
    normalize(low, 1.0f);
    Buffer out(n.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float g = gust(timeAt(i));
        // Higher powers of the gust make the howl die away in lulls while the roar keeps at least
        // half its level. At g = 0.5 the factors are 0.25 for the first howl, 0.0625 for the
        // second and 0.75 for the roar.
        out[i] = whistle * (howl[i] * g * g + 0.5f * howl2[i] * g * g * g) + roar * low[i] * (0.5f + 0.5f * g);
    }
    return out;
}

// Returns a dry creak at whatever level the synthesis gives; houseAmbience sets its peak and adds
// the reverb. The slip rate may rise or fall, since start and end are drawn from overlapping
// ranges.
Buffer distantCreak(Rng& rng) {
    CreakParams c;
    const float len = rng.range(0.5f, 1.4f);
    c.seconds = len;
    const float a = rng.range(35, 70), b = rng.range(40, 110);
    c.rate = ramp(a, b, len);
    // The envelope times scale with len, so a 0.5 s creak and a 1.4 s creak keep the same shape.
    c.amp = [=](float t) { return gate(t, 0, len, len * 0.3f, len * 0.4f); };
    c.body = creakBody(rng, rng.range(300, 600), 0.03f);
    return lowpass(creak(rng, c), 1800);
}

// Layers go in dry at their own peaks, then one reverb pass at the end puts them in the same
// space.
Buffer houseAmbience(Rng& rng) {
    const double loop = 30.0;
    Buffer out = windBed(rng, loop, 0.25f, 0.6f);
    // The house settling: creaks and the odd knock somewhere far off.
    for (int i = 0; i < 6; ++i) {
        Buffer c = distantCreak(rng);
        normalize(c, rng.range(0.12f, 0.3f));
        // The loop is cut into six slots of 5 s with one creak starting in each, which prevents
        // clusters. For i = 2 and a draw of 0.5 it starts at 12.5 s. The last can start as late as
        // 29 s, so its end may have to wrap.
        mixCircular(out, c, loop * (i + rng.range(0.1f, 0.8f)) / 6.0, 1.0f);
    }
    for (int i = 0; i < 2; ++i) {
        Buffer k = lowpass(knock(rng, Material::Wood, rng.range(70, 110), 0.4f, 0.12f, 6, 0.2f), 600);
        normalize(k, 0.18f);
        mixCircular(out, k, rng.range(0.0f, float(loop)), 1.0f);
    }
    GrainParams ticks;
    ticks.seconds = loop - 1.0;
    // At 0.6 grains a second over 29 s this gives about 17 ticks, sparse enough to be heard
    // singly.
    ticks.density = constant(0.6f);
    ticks.lowHz = 1200;
    ticks.highHz = 3000;
    ticks.ring = 0.01f;
    Buffer t = grains(rng, ticks);
    normalize(t, 0.08f);
    mixCircular(out, t, 0.0, 1.0f);
    // The reverb must be the circular one, or the tail of late events would be cut at the seam.
    return reverbCircular(out, kHall);
}

// One cricket: chirps of a few pulses, repeating at its own pace.
void addCricket(Rng& rng, Buffer& loop, float hz, float gain, float interval, int pulses) {
    const double len = seconds(loop);
    // The interval is bent so that a whole number of chirps fills the loop. With 30 s and 0.7 s,
    // 42.9 rounds to 43 chirps, 0.698 s apart. The minimum of 1 keeps the next division valid when
    // the interval is far longer than the loop.
    const int chirps = std::max(1, int(std::round(len / interval)));
    const double step = len / chirps;
    const double offset = rng.range(0.0f, float(step));
    Buffer chirp;
    // Pulses start 32 ms apart and close after 18 ms, leaving 14 ms of silence between them. The
    // 20 ms buffer outlasts the envelope, so the sine is not cut off while sounding.
    for (int p = 0; p < pulses; ++p) {
        Buffer pulse = oscillator(0.02, Wave::Sine, constant(hz));
        mixInto(pulse, oscillator(0.02, Wave::Sine, constant(hz * 2.0f)), 0.0, 0.1f);
        applyEnvelope(pulse, [](float t) { return gate(t, 0, 0.018f, 0.003f, 0.008f); });
        mixInto(chirp, pulse, p * 0.032, 1.0f);
    }
    // The same chirp is reused throughout; up to 10 ms of timing jitter and a varying gain keep it
    // from sounding mechanical.
    for (int c = 0; c < chirps; ++c)
        mixCircular(loop, chirp, offset + c * step + rng.range(-0.01f, 0.01f), gain * rng.range(0.8f, 1.0f));
}

Buffer crickets(Rng& rng, double loop, int count) {
    Buffer out = silence(loop);
    for (int i = 0; i < count; ++i) {
        // A buffer per cricket lets the low-pass below act on that cricket alone.
        Buffer one = silence(loop);
        addCricket(rng, one, rng.range(3900, 4900), 1.0f, rng.range(0.45f, 0.95f), 2 + rng.below(3));
        // Farther crickets are duller and quieter.
        const float distance = rng.range(0.0f, 1.0f);
        // One distance draw drives both cutoff and gain: 0.5 gives 6750 Hz and a gain of 0.625.
        one = filterCircular(one, Band::Low, lerp(9000.0f, 4500.0f, distance));
        mixInto(out, one, 0.0, lerp(1.0f, 0.25f, distance));
    }
    return out;
}

Buffer owl(Rng& rng) {
    Buffer out;
    const float hz = rng.range(360, 400);
    // With the lengths below, the hoots span 0 to 0.45 s, 0.75 to 0.97 s and 1.05 to 1.55 s. The
    // two arrays are read in parallel and must stay the same size.
    const float times[] = {0.0f, 0.75f, 1.05f};
    const float lens[] = {0.45f, 0.22f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        const float len = lens[i];
        // The pitch bows up and sags by 4% towards the end: from 380 Hz it passes about 387 Hz
        // midway and ends near 365 Hz.
        Buffer h = oscillator(len, Wave::Sine, [=](float t) {
            return hz * (1.0f + 0.04f * std::sin(kPi * t / len)) * (1.0f - 0.04f * t / len);
        });
        Buffer breath = bandpass(whiteNoise(rng, len), hz * 2.0f, 3.0f);
        mixInto(h, breath, 0.0, 0.3f);
        applyEnvelope(h, [=](float t) { return gate(t, 0, len, 0.06f, 0.2f); });
        mixInto(out, h, times[i], 1.0f);
    }
    return lowpass(out, 1500);
}

Buffer nightAmbience(Rng& rng) {
    const double loop = 30.0;
    Buffer out = windBed(rng, loop, 0.12f, 0.35f);
    Buffer c = crickets(rng, loop, 5);
    normalize(c, 0.5f);
    mixInto(out, c, 0.0, 1.0f);
    Buffer o = owl(rng);
    normalize(o, 0.18f);
    // The latest start is 20 s and the call lasts about 1.55 s, so the dry hoots stay clear of the
    // seam.
    mixCircular(out, o, rng.range(8.0f, 20.0f), 1.0f);
    return reverbCircular(out, kOutside);
}

Buffer cricketAmbience(Rng& rng) {
    const double loop = 20.0;
    Buffer out = crickets(rng, loop, 8);
    return reverbCircular(out, kOutside);
}

Buffer leaves(Rng& rng, double loop, const Curve& gust) {
    Buffer n = filterCircular(whiteNoise(rng, loop), Band::High, 1200.0f);
    // Noise below 9 Hz serves as a slow random control signal, not as sound. It needs normalizing
    // because so little of the noise survives the filter.
    Buffer flutter = filterCircular(whiteNoise(rng, loop), Band::Low, 9.0f);
    normalize(flutter, 1.0f);
    for (std::size_t i = 0; i < n.size(); ++i) {
        const float g = gust(timeAt(i));
        // The flutter factor stays within 0.5..1, so the gust has the larger say: at g = 0.5 with
        // no flutter the gain is 0.125.
        n[i] *= g * g * (0.5f + 0.5f * std::abs(flutter[i]));
    }
    return n;
}

Buffer forestAmbience(Rng& rng) {
    const double loop = 30.0;
    Buffer out = windBed(rng, loop, 0.15f, 0.5f);
    // This curve is separate from the one inside windBed, so leaves and wind swell at different
    // moments.
    const Curve gust = wander(rng, loop, {2, 3, 5, 7});
    Buffer l = leaves(rng, loop, gust);
    normalize(l, 0.35f);
    mixInto(out, l, 0.0, 1.0f);
    // One branch per 10 s slot; the rate rises from 30 to 45 slips a second at mid-creak and
    // returns.
    for (int i = 0; i < 3; ++i) {
        CreakParams c;
        const float len = rng.range(1.0f, 2.0f);
        c.seconds = len;
        c.rate = [=](float t) { return 30.0f + 15.0f * std::sin(kPi * t / len); };
        c.amp = [=](float t) { return gate(t, 0, len, len * 0.4f, len * 0.4f); };
        c.body = creakBody(rng, rng.range(200, 350), 0.05f);
        Buffer b = lowpass(creak(rng, c), 1200);
        normalize(b, 0.15f);
        mixCircular(out, b, loop * (i + rng.range(0.1f, 0.8f)) / 3.0, 1.0f);
    }
    // One twig snapping somewhere out there.
    Buffer twig = knock(rng, Material::Wood, 1100, 1.0f, 0.015f, 4, 0.7f);
    normalize(twig, 0.12f);
    mixCircular(out, lowpass(twig, 3000), rng.range(5.0f, 25.0f), 1.0f);
    return reverbCircular(out, kOutside);
}

// Whistle is far higher here than in the other beds, where it is 0.25 at most.
Buffer windAmbience(Rng& rng) { return reverbCircular(windBed(rng, 20.0, 0.5f, 0.5f), kOutside); }

Buffer drip(Rng& rng) {
    const float f = rng.range(1100, 1700);
    // The pitch leaps to 2.2 times its start within 20 ms and then holds, for example 1400 to 3080
    // Hz.
    Buffer d = oscillator(0.06, Wave::Sine, glide(f, f * 2.2f, 0.02f));
    applyEnvelope(d, [](float t) { return attackDecay(t, 0.001f, 0.012f); });
    mixInto(d, knock(rng, Material::Glass, f * 1.8f, 0.9f, 0.01f, 3, 0.2f), 0.0, 0.2f);
    return d;
}

Buffer cellarAmbience(Rng& rng) {
    const double loop = 20.0;
    Buffer out = filterCircular(brownNoise(rng, loop), Band::Low, 90.0f);
    normalize(out, 0.5f);
    // Two leaks, each with its own slow rhythm.
    const int counts[] = {9, 13};
    for (int c : counts) {
        const double step = loop / c;
        const double offset = rng.range(0.0f, float(step));
        for (int i = 0; i < c; ++i) {
            // A fresh drip per fall gives each one its own pitch and level.
            Buffer d = drip(rng);
            normalize(d, rng.range(0.2f, 0.35f));
            mixCircular(out, d, offset + i * step + rng.range(-0.05f, 0.05f), 1.0f);
        }
    }
    // A pipe groaning once.
    CreakParams pipe;
    pipe.seconds = 2.0;
    pipe.rate = [](float t) { return 45.0f + 10.0f * std::sin(kPi * t / 2.0f); };
    pipe.amp = [](float t) { return gate(t, 0, 2.0f, 0.6f, 0.8f); };
    pipe.body = bodyModes(rng, Material::Metal, 220, 5, 0.08f);
    Buffer groan = lowpass(creak(rng, pipe), 1500);
    normalize(groan, 0.15f);
    // Starting by 16 s, the 2 s groan is over before the seam.
    mixCircular(out, groan, rng.range(2.0f, 16.0f), 1.0f);
    return reverbCircular(out, kCellar);
}

} // namespace

// Registration stores the functions without running them. Everything goes through addLoop, so a
// new generator here must return a buffer whose end joins its start.
void addAmbienceSounds(SoundList& out) {
    addLoop(out, "amb_house", "Inside the house: low wind outside, the house creaking and settling (30 s)", 0.55f,
            houseAmbience);
    addLoop(out, "amb_night", "Night outside: crickets, soft wind, a distant owl (30 s)", 0.55f, nightAmbience);
    addLoop(out, "amb_crickets", "A field of crickets on its own (20 s)", 0.5f, cricketAmbience);
    addLoop(out, "amb_forest", "Forest at night: wind in the trees, creaking branches, a twig (30 s)", 0.55f,
            forestAmbience);
    addLoop(out, "amb_wind", "Gusty wind howling around the house (20 s)", 0.55f, windAmbience);
    addLoop(out, "amb_cellar", "The cellar: deep rumble, dripping water, a groaning pipe (20 s)", 0.55f,
            cellarAmbience);
}

} // namespace morva::assetgen
