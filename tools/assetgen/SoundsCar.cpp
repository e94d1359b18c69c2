// The old car in the garage: starter, engine, doors, the crash.
#include "assetgen/SoundRecipes.h"

namespace morva::assetgen {

namespace {

// One cylinder firing into the exhaust.
Buffer exhaustPulse(Rng& rng, float brightness) {
    // Brightness, meant to lie in 0..1, acts twice: it opens the low-pass from 500 towards 1800 Hz
    // and scales the 620 Hz mode. At 0.5 that is 1150 Hz and a mode gain of 0.1.
    Buffer ex = lowpass(strikeExciter(rng, 0.5f), lerp(500.0f, 1800.0f, brightness));
    return resonate(
        ex, {{85, 0.02f, 1.0f}, {160, 0.012f, 0.6f}, {310, 0.008f, 0.35f}, {620, 0.005f, 0.2f * brightness}}, 0.12);
}

// The starter motor turning the engine over: a whine pulsed by compression strokes.
Buffer cranking(Rng& rng, double secs, const Curve& strokeHz, const Curve& whineHz) {
    Buffer whine = oscillator(secs, Wave::Saw, whineHz);
    whine = bandpass(whine, 900, 0.7f);
    Buffer gears = bandpass(whiteNoise(rng, secs), 2500, 1.5f);
    mixInto(whine, gears, 0.0, 0.3f);
    double phase = 0;
    for (std::size_t i = 0; i < whine.size(); ++i) {
        // Adding up rate per sample, rather than multiplying rate by time, keeps the phase
        // continuous while strokeHz changes, as it does in engineFail.
        phase += double(strokeHz(timeAt(i))) / kRate;
        // The squared sine narrows the strong part of the stroke. The gain runs from 0.35 to 1 and
        // sits at 0.51 at the midpoint, so the whine never drops out.
        const float stroke =
            0.35f + 0.65f * std::pow(0.5f + 0.5f * float(std::sin(2.0 * std::numbers::pi * phase)), 2.0f);
        whine[i] *= stroke;
    }
    // Thumps go into a copy, so the loop below keeps the length of the whine as its bound whatever
    // is mixed in near the end.
    Buffer out = whine;
    // The pistons' compression thumps.
    phase = 0;
    // Phase restarts from zero and advances exactly as above, which locks the thumps to the whine.
    // One falls at each whole cycle: 8 Hz for 1.3 s gives ten, the first at 0.125 s. The whine
    // peaks a quarter cycle after each thump.
    for (std::size_t i = 0; i < whine.size(); ++i) {
        const double before = phase;
        phase += double(strokeHz(timeAt(i))) / kRate;
        if (std::floor(phase) != std::floor(before)) mixInto(out, thud(90, 60, 0.03f, 0.12), timeAt(i), 0.5f);
    }
    return out;
}

Buffer engineRun(Rng& rng, double secs, const Curve& firingHz, float brightness) {
    // The extra 0.2 s holds the ring of a pulse fired at the very end, which lasts 0.12 s.
    Buffer out = silence(secs + 0.2);
    double phase = 0;
    for (std::size_t i = 0; i < samplesFor(secs); ++i) {
        phase += double(firingHz(timeAt(i))) / kRate;
        if (phase >= 1.0) {
            // Subtracting 1 instead of resetting to 0 carries the leftover fraction into the next
            // period, so the average firing rate stays true. One subtraction per sample is enough
            // while firingHz is below the sample rate.
            phase -= 1.0;
            mixInto(out, exhaustPulse(rng, brightness), timeAt(i), rng.range(0.75f, 1.0f));
        }
    }
    return out;
}

Buffer engineStart(Rng& rng) {
    Buffer out = knock(rng, Material::Metal, 1500, 0.9f, 0.02f, 4, 0.5f); // key turned
    normalize(out, 0.3f);
    mixInto(out, cranking(rng, 1.3, constant(8.0f), constant(140.0f)), 0.1, 0.6f);
    // Catches, revs, settles to idle.
    auto firing = [](float t) {
        if (t < 0.3f) return lerp(10.0f, 48.0f, t / 0.3f);
        if (t < 1.2f) return lerp(48.0f, 27.0f, smoothstep(0.3f, 1.2f, t));
        return 27.0f;
    };
    // The engine enters at 1.3 s while the starter, begun at 0.1 s, still runs for another 0.1 s,
    // so the two overlap.
    mixInto(out, engineRun(rng, 2.4, firing, 0.7f), 1.3, 1.0f);
    // The length is read after the last mix because the 0.6 s fade is placed from the end. Fading
    // before the reverb lets the room tail ring on naturally.
    const float total = seconds(out);
    applyEnvelope(out, [=](float t) { return 1.0f - smoothstep(total - 0.6f, total, t); });
    return reverb(out, kRoom, 0.8);
}

Buffer engineFail(Rng& rng) {
    Buffer out = knock(rng, Material::Metal, 1500, 0.9f, 0.02f, 4, 0.5f);
    normalize(out, 0.3f);
    // Both ramps last as long as the cranking itself. The stroke rate averages 6.25 Hz over 2.4 s,
    // so about fifteen strokes are heard, slowing down.
    mixInto(out, cranking(rng, 2.4, ramp(8.0f, 4.5f, 2.4f), ramp(140.0f, 95.0f, 2.4f)), 0.1, 0.6f);
    // A couple of coughs that come to nothing.
    mixInto(out, exhaustPulse(rng, 0.6f), 0.9, 0.8f);
    mixInto(out, exhaustPulse(rng, 0.6f), 1.02, 0.6f);
    mixInto(out, exhaustPulse(rng, 0.6f), 1.7, 0.5f);
    // Cranking ends at 2.5 s, so this clack follows just after the starter stops.
    mixInto(out, knock(rng, Material::Metal, 1200, 0.9f, 0.03f, 4, 0.5f), 2.55, 0.3f);
    return reverb(out, kRoom, 0.8);
}

// Pulses are spread evenly over len, so a whole number of firings fits and the loop closes. The
// firing rate follows from pulses / len and is not passed separately. A road of 0 leaves out the
// rumble.
Buffer engineLoop(Rng& rng, double len, int pulses, float brightness, float road) {
    Buffer loop = silence(len);
    // Pulse synthesis draws from its own stream, so a change in how exhaustPulse uses random
    // numbers leaves the timing, the gains and the noise below as they were.
    Rng pulseRng = rng.fork();
    for (int i = 0; i < pulses; ++i) {
        Buffer p = exhaustPulse(pulseRng, brightness);
        // Jitter of 1.5 ms is small against the spacing, 37 ms at idle and about 18 ms when
        // driving, so pulses keep their order. The circular mix carries the last ring over to the
        // start.
        mixCircular(loop, p, i * len / pulses + rng.range(-0.0015f, 0.0015f), rng.range(0.75f, 1.0f));
    }
    const float firingHz = float(pulses / len);
    Buffer valves = filterCircular(whiteNoise(rng, len), Band::Band, 3200, 2.0f);
    // Ticks come at twice the firing rate, which is 2 * pulses whole cycles per loop and so meets
    // at the seam. The fourth power turns the sine into short ticks: its midpoint gives just
    // 0.0625.
    for (std::size_t i = 0; i < valves.size(); ++i)
        valves[i] *= std::pow(0.5f + 0.5f * std::sin(kTwoPi * 2.0f * firingHz * timeAt(i)), 4.0f);
    mixInto(loop, valves, 0.0, 0.03f * (1.0f + brightness));
    if (road > 0) {
        Buffer rumble = filterCircular(brownNoise(rng, len), Band::Low, 250);
        normalize(rumble, 1.0f);
        mixInto(loop, rumble, 0.0, road);
    }
    return loop;
}

// Both branches build a dry stack of layers a few milliseconds apart, and the shared reverb at the
// end joins them into one event.
Buffer carDoor(Rng& rng, bool open) {
    Buffer out;
    if (open) {
        mixInto(out, knock(rng, Material::Plastic, 1400, 0.9f, 0.02f, 4, 0.5f), 0.0, 0.6f);
        mixInto(out, knock(rng, Material::Metal, 900, 0.9f, 0.05f, 6, 0.5f), 0.05, 0.8f);
        // The band sweeps from 400 to 1500 Hz in 0.15 s and holds there for the rest of the 0.2 s
        // noise.
        Buffer seal = filterSweep(whiteNoise(rng, 0.2), Band::Band, glide(400, 1500, 0.15f), 1.5f);
        applyEnvelope(seal, [](float t) { return attackDecay(t, 0.01f, 0.05f); });
        mixInto(out, seal, 0.07, 0.4f);
        CreakParams h;
        h.seconds = 0.5;
        // At 260 slips a second the hinge lies well above the rates of the wooden creaks, so it
        // squeals rather than creaks.
        h.rate = constant(260);
        h.amp = [](float t) { return gate(t, 0, 0.5f, 0.1f, 0.2f); };
        h.body = bodyModes(rng, Material::Metal, 1300, 4, 0.01f);
        Buffer hinge = creak(rng, h);
        normalize(hinge, 0.25f);
        mixInto(out, hinge, 0.15, 1.0f);
    } else {
        Buffer body = resonate(strikeExciter(rng, 0.4f), bodyModes(rng, Material::Metal, 70, 8, 0.06f), 0.5);
        normalize(body, 1.0f);
        mixInto(out, body, 0.0, 1.0f);
        mixInto(out, thud(80, 45, 0.06f, 0.4), 0.0, 0.8f);
        mixInto(out, knock(rng, Material::Metal, 1600, 1.0f, 0.04f, 5, 0.6f), 0.005, 0.5f);
        GrainParams rattle;
        rattle.seconds = 0.2;
        // The density dies away quickly, adding up to about nine grains over 0.2 s.
        rattle.density = [](float t) { return 150.0f * std::exp(-t / 0.06f); };
        rattle.lowHz = 1500;
        rattle.highHz = 4500;
        rattle.ring = 0.01f;
        mixInto(out, grains(rng, rattle), 0.01, 0.2f);
    }
    return reverb(out, kRoom, 0.8);
}

Buffer hoodClose(Rng& rng) {
    Buffer out = knock(rng, Material::Metal, 140, 0.7f, 0.25f, 10, 0.4f);
    mixInto(out, thud(85, 40, 0.1f, 0.5), 0.0, 0.7f);
    // The latch follows the panel by 4 ms: too close to hear as a second event, but enough to give
    // the slam an edge.
    mixInto(out, knock(rng, Material::Metal, 1700, 1.0f, 0.05f, 5, 0.5f), 0.004, 0.4f);
    return reverb(out, kRoom, 1.2);
}

Buffer carCrash(Rng& rng) {
    Buffer out = thud(60, 28, 0.3f, 1.5);
    Buffer crunch = lowpass(whiteNoise(rng, 1.0), 3000);
    applyEnvelope(crunch, [](float t) { return attackDecay(t, 0.003f, 0.2f); });
    mixInto(out, crunch, 0.0, 0.9f);
    // Ten hits of random pitch and ring time crowd into the first half second. The bounces below
    // start at 0.6 s, once the last of these has begun.
    for (int k = 0; k < 10; ++k)
        mixInto(out, knock(rng, Material::Metal, rng.range(150, 1200), 0.9f, rng.range(0.1f, 0.4f), 7, 0.4f),
                rng.range(0.0f, 0.5f), rng.range(0.3f, 0.9f));
    GrainParams glass;
    glass.seconds = 1.0;
    // This adds up to roughly 87 shards in one second, most of them in the first 0.3 s.
    glass.density = [](float t) { return 300.0f * std::exp(-t / 0.3f); };
    glass.lowHz = 2200;
    glass.highHz = 8500;
    glass.ring = 0.04f;
    mixInto(out, grains(rng, glass), 0.05, 0.6f);
    mixInto(out, bounces(rng, Material::Metal, 600, 0.9f, 0.2f, 5, 0.3f, 0.6f), 0.6, 0.5f);
    // Clipping comes after the mix so the layers distort together, and before the reverb so the
    // tail itself is not clipped.
    softClip(out, 2.5f);
    return reverb(out, kOutside, 2.0);
}

} // namespace

void addCarSounds(SoundList& out) {
    addSound(out, "car_engine_start", "Key turned, starter cranks, the old engine catches and settles", 0.85f,
             engineStart);
    addSound(out, "car_engine_fail", "Starter cranking on a weak battery, coughs, no start", 0.85f, engineFail);
    // Both engine loops last 4 s: 108 pulses give 27 firings a second at idle, 224 give 56 when
    // driving.
    addLoop(out, "car_engine_idle", "The car's engine idling, seamless", 0.7f,
            [](Rng& r) { return engineLoop(r, 4.0, 108, 0.5f, 0.0f); });
    addLoop(out, "car_engine_drive", "The engine pulling hard while driving, with road rumble, seamless", 0.75f,
            [](Rng& r) { return engineLoop(r, 4.0, 224, 0.9f, 0.35f); });
    addSound(out, "car_door_open", "Car door unlatched and swung open", 0.75f, [](Rng& r) { return carDoor(r, true); });
    addSound(out, "car_door_close", "Car door shut with a heavy thunk", 0.85f,
             [](Rng& r) { return carDoor(r, false); });
    addSound(out, "car_hood_close", "Engine hood slammed down", 0.85f, hoodClose);
    addSound(out, "car_crash", "The car smashing into something: metal crunch and glass", 0.97f, carCrash);
}

} // namespace morva::assetgen
