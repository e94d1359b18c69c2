// Clocks, locks, keys, tools and the small machines of the house.
#include "assetgen/SoundRecipes.h"

namespace morva::assetgen {

namespace {

Buffer clockTick(Rng& rng) {
    // Has to stay even: tick and tock alternate, so beat 7 is a tock and the loop starts again
    // with a tick. Eight beats of 0.5 s give a 4 s loop, with strokes from 0.25 to 3.75 s.
    const int ticks = 8;
    const double beat = 0.5;
    Buffer loop = silence(ticks * beat);
    // Tick and tock get their own generators, both forked before either is used, so adding or
    // removing a knock in the tick leaves the tock as it was.
    Rng tickRng = rng.fork(), tockRng = rng.fork();
    // One tick and one tock, repeated exactly as a clock would.
    Buffer tick = knock(tickRng, Material::Metal, 2600, 1.0f, 0.015f, 4, 0.6f);
    mixInto(tick, knock(tickRng, Material::Wood, 900, 0.8f, 0.02f, 4, 0.3f), 0.0, 0.6f);
    Buffer tock = knock(tockRng, Material::Metal, 2200, 1.0f, 0.015f, 4, 0.6f);
    mixInto(tock, knock(tockRng, Material::Wood, 780, 0.8f, 0.02f, 4, 0.3f), 0.0, 0.6f);
    // Offset by half a beat so no tick starts right on the seam.
    for (int i = 0; i < ticks; ++i) mixCircular(loop, i % 2 ? tock : tick, (i + 0.5) * beat, i % 2 ? 0.8f : 1.0f);
    // The circular reverb carries the tail of the last tock over into the start of the loop. A
    // plain reverb would leave an audible seam.
    return reverbCircular(loop, kRoom);
}

// Returned dry and without a set level. clockChime and clockCuckoo both bring it down to a peak of
// 0.15 before they add their louder strokes, then apply their own room.
Buffer mechanismWhirr(Rng& rng, double secs) {
    GrainParams g;
    g.seconds = secs;
    g.density = constant(45);
    g.lowHz = 1500;
    g.highHz = 4000;
    g.ring = 0.01f;
    Buffer out = grains(rng, g);
    const float len = float(secs);
    mixInto(out, friction(rng, secs, 1200, 3.0f, 0.5f, [=](float t) { return gate(t, 0, len, 0.1f, 0.1f); }), 0.0,
            0.3f);
    return out;
}

Buffer clockChime(Rng& rng) {
    Buffer out = mechanismWhirr(rng, 0.6);
    normalize(out, 0.15f);
    // Drawn once, outside the loop, so the three strokes share one pitch, while each stroke is
    // still rendered separately.
    const float base = rng.range(200, 230);
    for (int k = 0; k < 3; ++k) {
        // The strokes fall at 0.7, 2.3 and 3.9 s, the first one 0.1 s after the whirr has ended.
        const double at = 0.7 + k * 1.6;
        Buffer strike = knock(rng, Material::Metal, base, 0.7f, 2.5f, 6, 0.05f);
        mixInto(out, strike, at, 1.0f);
    }
    return reverb(out, kHall, 2.5);
}

// A sine with a vibrato of 0.3 percent, about 5 cents either way, at 5 Hz. A faint steady octave
// and noise filtered around the same pitch supply the pipe's breath.
Buffer pipeNote(Rng& rng, float hz, double secs) {
    const float len = float(secs);
    Buffer tone =
        oscillator(secs, Wave::Sine, [=](float t) { return hz * (1.0f + 0.003f * std::sin(kTwoPi * 5.0f * t)); });
    Buffer second = oscillator(secs, Wave::Sine, [=](float) { return hz * 2.0f; });
    mixInto(tone, second, 0.0, 0.15f);
    Buffer breathy = bandpass(whiteNoise(rng, secs), hz, 8.0f);
    mixInto(tone, breathy, 0.0, 0.6f);
    // Shaping the sum rather than the single layers makes tone, octave and breath start and stop
    // together.
    applyEnvelope(tone, [=](float t) { return gate(t, 0, len, 0.02f, 0.06f); });
    return tone;
}

Buffer clockCuckoo(Rng& rng) {
    Buffer out = mechanismWhirr(rng, 0.4);
    normalize(out, 0.15f);
    // The wooden knock comes at 0.35 s, just before the whirr stops at 0.4 s and the first call
    // starts at 0.5 s.
    mixInto(out, knock(rng, Material::Wood, 600, 0.8f, 0.03f, 5, 0.4f), 0.35, 0.6f);
    // Slightly flat, and slowing: an old, tired bird.
    const float hi = midiHz(74) * 0.985f, lo = midiHz(70) * 0.985f;
    for (int k = 0; k < 3; ++k) {
        // The term in k stretches the gaps: the calls start at 0.5, 1.3 and 2.2 s.
        const double at = 0.5 + k * (0.75 + 0.05 * k);
        mixInto(out, pipeNote(rng, hi, 0.18), at, 1.0f);
        // The lower note also falls further behind, by 0.22, 0.24 and then 0.26 s. The last one
        // ends at 2.78 s, which leaves room for the closing knock at 3.0 s.
        mixInto(out, pipeNote(rng, lo, 0.32), at + 0.22 + 0.02 * k, 0.9f);
    }
    mixInto(out, knock(rng, Material::Wood, 560, 0.8f, 0.03f, 5, 0.4f), 3.0, 0.5f);
    return reverb(out, kRoom, 1.2);
}

Buffer keyInLock(Rng& rng) {
    GrainParams scrape;
    scrape.seconds = 0.28;
    scrape.density = [](float t) { return 700.0f * gate(t, 0, 0.28f, 0.03f, 0.05f); };
    scrape.lowHz = 2500;
    scrape.highHz = 7500;
    Buffer out = grains(rng, scrape);
    // Copying the scrape keeps the pins at the same 0.28 s length. The fields that should differ
    // are then replaced, so a new setting added to the scrape also reaches the pins.
    GrainParams pins = scrape;
    pins.density = constant(40);
    pins.ring = 0.008f;
    pins.lowHz = 3000;
    pins.highHz = 6000;
    mixInto(out, grains(rng, pins), 0.0, 0.6f);
    // The key comes to rest at 0.28 s, and the turn follows after a short pause as a high knock at
    // 0.42 s and a lower one at 0.5 s.
    mixInto(out, knock(rng, Material::Metal, 3000, 1.0f, 0.02f, 4, 0.5f), 0.42, 0.9f);
    mixInto(out, knock(rng, Material::Metal, 1500, 0.9f, 0.04f, 5, 0.4f), 0.5, 1.0f);
    return reverb(out, kSmallRoom, 0.4);
}

// Two metal knocks 60 ms apart. Their random pitch ranges don't overlap, so the second is lower
// than the first on any seed.
Buffer lockClick(Rng& rng) {
    Buffer out = knock(rng, Material::Metal, rng.range(1300, 1600), 0.95f, 0.04f, 6, 0.5f);
    mixInto(out, knock(rng, Material::Metal, rng.range(650, 850), 0.8f, 0.06f, 6, 0.3f), 0.06, 1.0f);
    return reverb(out, kSmallRoom, 0.4);
}

Buffer chainRattle(Rng& rng) {
    GrainParams links;
    links.seconds = 1.2;
    // Three pulls centred at 0.1, 0.5 and 0.9 s, with weights of 350, 280 and 210, so each tug is
    // weaker than the one before.
    links.density = [](float t) {
        return 350.0f * (bump(t, 0.1f, 0.08f) + 0.8f * bump(t, 0.5f, 0.1f) + 0.6f * bump(t, 0.9f, 0.09f));
    };
    links.lowHz = 1500;
    links.highHz = 5500;
    links.ring = 0.05f;
    Buffer out = grains(rng, links);
    // Copied after the density is set, so the dry clatter follows the same three pulls as the
    // ringing links. Just the ring and the grain length differ.
    GrainParams clatter = links;
    clatter.ring = 0;
    clatter.grainSeconds = 0.001f;
    mixInto(out, grains(rng, clatter), 0.0, 0.5f);
    return reverb(out, kCellar, 1.0);
}

Buffer cableCut(Rng& rng) {
    CreakParams squeeze;
    // The 0.35 s squeeze sets the time of what follows: the snap comes at 0.35 s, the twang at
    // 0.355 s and the whip at 0.36 s. Move those along with it.
    squeeze.seconds = 0.35;
    squeeze.rate = ramp(150, 260, 0.35f);
    squeeze.amp = ramp(0.3f, 1.0f, 0.35f);
    squeeze.body = bodyModes(rng, Material::Metal, 1800, 4, 0.01f);
    Buffer out = creak(rng, squeeze);
    // The squeeze is levelled before the snap is mixed in. Done later, the snap would be the peak
    // and the squeeze would shrink with it.
    normalize(out, 0.3f);
    mixInto(out, knock(rng, Material::Metal, 3400, 1.0f, 0.03f, 5, 0.8f), 0.35, 1.0f);
    Buffer twang = highpass(pluck(rng, rng.range(160, 220), 0.6, 0.996f, 0.9f), 200);
    // Damps the string beyond its own decay: 37 percent is left after 0.15 s and about 2 percent
    // at the end of the 0.6 s pluck.
    applyEnvelope(twang, [](float t) { return std::exp(-t / 0.15f); });
    mixInto(out, twang, 0.355, 0.5f);
    Buffer whip = filterSweep(whiteNoise(rng, 0.15), Band::Band, glide(5000, 1500, 0.12f), 2.0f);
    applyEnvelope(whip, [](float t) { return attackDecay(t, 0.01f, 0.04f); });
    mixInto(out, whip, 0.36, 0.3f);
    return reverb(out, kRoom, 0.7);
}

Buffer screwdriver(Rng& rng) {
    Buffer out;
    // Running start time of the current turn. It moves on by the turn's length plus a random
    // pause, so turns of different lengths never overlap.
    double t = 0;
    for (int k = 0; k < 4; ++k) {
        const float len = rng.range(0.18f, 0.26f);
        CreakParams squeak;
        squeak.seconds = len;
        squeak.rate = ramp(rng.range(600, 800), rng.range(800, 1100), len);
        squeak.amp = [=](float x) { return gate(x, 0, len, 0.03f, 0.05f); };
        squeak.jitter = 0.08f;
        squeak.body = bodyModes(rng, Material::Metal, rng.range(2200, 2800), 4, 0.006f);
        squeak.grit = 0.5f;
        mixInto(out, creak(rng, squeak), t, 1.0f);
        // A small click as the turn ends, placed from the same len that shapes the squeak.
        mixInto(out, knock(rng, Material::Metal, 3200, 1.0f, 0.01f, 3, 0.5f), t + len, 0.3f);
        t += len + rng.range(0.12f, 0.2f);
    }
    // After the loop t already includes the last pause, so the dropped screw lands 0.22 to 0.3 s
    // after the final click.
    mixInto(out, bounces(rng, Material::Metal, 2400, 1.0f, 0.08f, 3, 0.08f), t + 0.1, 0.8f);
    return reverb(out, kRoom, 0.6);
}

Buffer leverPull(Rng& rng) {
    Buffer out = friction(rng, 0.35, 1400, 2.0f, 0.6f, [](float t) { return gate(t, 0, 0.35f, 0.05f, 0.05f); });
    // The slide is set to 0.3 before the clunks go in, so the stop at the end of the lever's
    // travel stands out.
    normalize(out, 0.3f);
    // The heavy clunk falls exactly where the 0.35 s slide ends. A brighter knock 10 ms later adds
    // detail to it.
    mixInto(out, knock(rng, Material::Metal, 320, 0.7f, 0.15f, 7, 0.3f), 0.35, 1.0f);
    mixInto(out, knock(rng, Material::Metal, 1400, 0.9f, 0.05f, 5, 0.4f), 0.36, 0.4f);
    return reverb(out, kRoom, 0.9);
}

Buffer itemPickup(Rng& rng) {
    Buffer out = friction(rng, 0.18, 2400, 0.8f, 0.5f, [](float t) { return attackDecay(t, 0.02f, 0.05f); });
    mixInto(out, knock(rng, Material::Wood, rng.range(500, 700), 0.5f, 0.02f, 4, 0.3f), 0.02, 0.5f);
    return reverb(out, kSmallRoom, 0.3);
}

Buffer keyPickup(Rng& rng) {
    GrainParams jingle;
    jingle.seconds = 0.25;
    // The jingle thins out quickly: the density falls from 160 to about 59 after 0.1 s and to 13
    // at the end.
    jingle.density = [](float t) { return 160.0f * std::exp(-t / 0.1f); };
    jingle.lowHz = 3000;
    jingle.highHz = 7000;
    jingle.ring = 0.06f;
    Buffer out = grains(rng, jingle);
    mixInto(out, knock(rng, Material::Metal, 2800, 1.0f, 0.08f, 4, 0.3f), 0.0, 0.6f);
    return reverb(out, kSmallRoom, 0.4);
}

// The object touches down at 0.08 s, after a short brush. The second knock, 1 ms later, is wood
// whatever the material passed in, as it stands for the surface underneath. Metal objects ring
// three times as long as others, 0.12 against 0.04.
Buffer itemPlace(Rng& rng, Material m, float hz) {
    Buffer out = friction(rng, 0.1, 1500, 0.8f, 0.6f, [](float t) { return attackDecay(t, 0.01f, 0.03f); });
    normalize(out, 0.2f);
    mixInto(out, knock(rng, m, hz, 0.6f, m == Material::Metal ? 0.12f : 0.04f, 6, 0.4f), 0.08, 1.0f);
    mixInto(out, knock(rng, Material::Wood, 240, 0.5f, 0.04f, 5, 0.3f), 0.081, 0.5f);
    return reverb(out, kRoom, 0.6);
}

Buffer cogPlace(Rng& rng) {
    Buffer out = itemPlace(rng, Material::Metal, 600);
    GrainParams teeth;
    teeth.seconds = 0.2;
    teeth.density = constant(50);
    teeth.lowHz = 1800;
    teeth.highHz = 4000;
    teeth.ring = 0.01f;
    // The teeth catch 40 ms after the cog's knock. They are added after itemPlace has applied its
    // reverb, so they stay dry and close.
    mixInto(out, grains(rng, teeth), 0.12, 0.4f);
    return out;
}

Buffer winchCrank(Rng& rng) {
    const float len = 1.5f;
    Buffer out;
    // Eleven ratchet clicks a second from 0.02 s on, which gives 17 clicks in 1.5 s, the last at
    // about 1.47 s. Each is rendered anew with its own pitch and level.
    for (float t = 0.02f; t < len; t += 1.0f / 11.0f) {
        mixInto(out, knock(rng, Material::Metal, rng.range(1800, 2100), 1.0f, 0.015f, 4, 0.4f), t,
                rng.range(0.5f, 0.8f));
    }
    CreakParams axle;
    axle.seconds = len;
    // The creak rate swings between 35 and 75, almost two full swings over the 1.5 s, so the axle
    // seems to labour and ease as it goes round.
    axle.rate = [](float t) { return 55.0f + 20.0f * std::sin(kTwoPi * 1.3f * t); };
    axle.amp = [=](float t) { return gate(t, 0, len, 0.1f, 0.2f); };
    axle.body = creakBody(rng, 420, 0.03f);
    Buffer a = creak(rng, axle);
    normalize(a, 0.5f);
    mixInto(out, a, 0.0);
    // The rope strains on the drum.
    mixInto(out, friction(rng, len, 700, 1.5f, 0.7f, [=](float t) { return gate(t, 0, len, 0.2f, 0.2f); }), 0.0, 0.15f);
    return reverb(out, kOutside, 0.6);
}

// A small engine's firing: a low pop with some mechanical rattle.
Buffer firing(Rng& rng, float hz, float tau) {
    Buffer pop = lowpass(strikeExciter(rng, 0.4f, 1.0f), 900);
    // The filtered pop excites three resonances, and the higher ones die sooner. At 95 Hz and a
    // tau of 0.02 they lie at 95, 199.5 and 323 Hz, and the result lasts 0.12 s, longer than the
    // gap between shots at full speed, so the shots overlap.
    Buffer body =
        resonate(pop, {{hz, tau, 1.0f}, {hz * 2.1f, tau * 0.6f, 0.5f}, {hz * 3.4f, tau * 0.4f, 0.25f}}, tau * 6);
    return body;
}

Buffer generatorStart(Rng& rng) {
    // The starter cord, then the engine coughing into life.
    Buffer out = filterSweep(whiteNoise(rng, 0.45), Band::Band, glide(500, 1600, 0.4f), 2.0f);
    applyEnvelope(out, [](float t) { return gate(t, 0, 0.45f, 0.05f, 0.1f); });
    normalize(out, 0.4f);
    // The first firing waits until the 0.45 s pull of the cord is over.
    double t = 0.5;
    float rate = 4;
    while (t < 2.6) {
        mixInto(out, firing(rng, 95, 0.02f), t, rng.range(0.6f, 1.0f));
        // Each gap is the current period, varied by up to 20 percent. The first is about 0.25 s
        // and the next about 0.21 s.
        t += 1.0 / rate * rng.range(0.8f, 1.2f);
        // The rate grows by 18 percent per firing and reaches the cap of 30 after 13 firings,
        // roughly 2 s into the sound. The cap equals the firing rate of generatorRun, so the start
        // leads into the running loop at the same speed.
        rate = std::min(30.0f, rate * 1.18f);
    }
    return reverb(out, kOutside, 0.5);
}

Buffer generatorRun(Rng& rng) {
    // The length, the cycle count and the 30 Hz rattle below belong together: 4 s times 30 makes
    // 120 firings. Changing one alone puts the rattle out of step with the engine.
    const double len = 4.0;
    const int cycles = 120; // 30 firings a second
    Buffer loop = silence(len);
    // One shot is rendered and reused. Variety comes from shifting it by up to 2 ms and changing
    // its level, so the first may start just before zero and mixCircular has to accept a negative
    // time.
    Buffer shot = firing(rng, 95, 0.02f);
    for (int i = 0; i < cycles; ++i)
        mixCircular(loop, shot, i * len / cycles + rng.range(-0.002f, 0.002f), rng.range(0.7f, 1.0f));
    Buffer rattle = filterCircular(whiteNoise(rng, len), Band::Band, 2800, 1.5f);
    // Pulses the rattle once per firing. It goes through 120 whole cycles in 4 s, so it meets
    // itself at the seam.
    for (std::size_t i = 0; i < rattle.size(); ++i) rattle[i] *= 0.5f + 0.5f * std::sin(kTwoPi * 30.0f * timeAt(i));
    mixInto(loop, rattle, 0.0, 0.05f);
    return loop;
}

// The generator is unnamed because nothing here is random. The parameter stays so that the
// function fits the recipe signature that addSound takes.
Buffer cameraBeep(Rng&) {
    Buffer b = oscillator(0.16, Wave::Square, constant(1760));
    // A square wave holds odd harmonics, the first of them at 5280 Hz, so cutting at 3000 Hz takes
    // off most of the harshness and leaves a rounder beep.
    b = lowpass(b, 3000);
    // The gate closes at 0.14 s, inside the 0.16 s buffer, so the tone has faded out before the
    // samples end and doesn't click.
    applyEnvelope(b, [](float t) { return gate(t, 0, 0.14f, 0.005f, 0.02f); });
    return reverb(b, kSmallRoom, 0.3);
}

Buffer cameraBreak(Rng& rng) {
    Buffer out = knock(rng, Material::Plastic, 700, 0.9f, 0.03f, 6, 0.8f);
    mixInto(out, knock(rng, Material::Glass, 2600, 1.0f, 0.05f, 5, 0.5f), 0.005, 0.6f);
    GrainParams sparks;
    sparks.seconds = 0.6;
    // The sparks fall off quickly, from 500 to about 25 after 0.6 s, and the debris below follows
    // the same decay from 80.
    sparks.density = [](float t) { return 500.0f * std::exp(-t / 0.2f); };
    sparks.lowHz = 3000;
    sparks.highHz = 9500;
    sparks.grainSeconds = 0.0006f;
    mixInto(out, grains(rng, sparks), 0.02, 0.6f);
    GrainParams bits;
    bits.seconds = 0.5;
    bits.density = [](float t) { return 80.0f * std::exp(-t / 0.2f); };
    bits.lowHz = 1200;
    bits.highHz = 4000;
    bits.ring = 0.01f;
    mixInto(out, grains(rng, bits), 0.1, 0.4f);
    return reverb(out, kRoom, 0.8);
}

Buffer guillotine(Rng& rng) {
    Buffer slide = filterSweep(whiteNoise(rng, 0.6), Band::Band, glide(900, 3500, 0.55f), 3.0f);
    // The slide rises until 0.5 s, holds, and is cut to zero at 0.58 s, the moment the block is
    // hit. This time and the three mixes near 0.58 s have to move together.
    applyEnvelope(slide, [](float t) { return smoothstep(0, 0.5f, t) * (t < 0.58f ? 1.0f : 0.0f); });
    Buffer out = slide;
    normalize(out, 0.4f);
    mixInto(out, knock(rng, Material::Wood, 110, 0.8f, 0.15f, 8, 0.5f), 0.58, 1.0f);
    mixInto(out, thud(80, 40, 0.1f, 0.5), 0.58, 0.8f);
    mixInto(out, knock(rng, Material::Metal, 700, 0.9f, 0.5f, 8, 0.2f), 0.585, 0.45f);
    return reverb(out, kHall, 1.6);
}

// Press and release, 60 ms apart, the second lower and softer. It has no reverb, unlike most
// sounds here, so it stays close to the ear.
Buffer remoteClick(Rng& rng) {
    Buffer out = knock(rng, Material::Plastic, 1800, 0.9f, 0.01f, 4, 0.5f);
    mixInto(out, knock(rng, Material::Plastic, 1500, 0.8f, 0.01f, 4, 0.5f), 0.06, 0.6f);
    return out;
}

Buffer seedPour(Rng& rng) {
    GrainParams seeds;
    seeds.seconds = 1.6;
    seeds.density = [](float t) { return 1400.0f * gate(t, 0, 1.6f, 0.15f, 0.5f); };
    seeds.lowHz = 2000;
    seeds.highHz = 6500;
    seeds.ring = 0.003f;
    Buffer out = grains(rng, seeds);
    // One quiet stone knock as the pour begins gives away the bowl under the seeds.
    mixInto(out, knock(rng, Material::Stone, 900, 0.6f, 0.08f, 5, 0.2f), 0.0, 0.2f);
    return reverb(out, kOutside, 0.5);
}

// The noise band drops to 0.4 of its starting pitch, from 1400 to 560 Hz for the meat. Returned
// dry, since both callers mix in a harder impact before they add the room.
Buffer wetSlap(Rng& rng, float hz) {
    Buffer slap = filterSweep(whiteNoise(rng, 0.25), Band::Band, glide(hz, hz * 0.4f, 0.15f), 2.5f);
    applyEnvelope(slap, [](float t) { return attackDecay(t, 0.004f, 0.05f); });
    return slap;
}

Buffer meatPlate(Rng& rng) {
    Buffer out = wetSlap(rng, 1400);
    mixInto(out, knock(rng, Material::Glass, 2100, 0.8f, 0.25f, 5, 0.2f), 0.005, 0.35f);
    return reverb(out, kRoom, 0.7);
}

Buffer melonPlace(Rng& rng) {
    // The low-pass takes the bright edge off the knock and leaves a hollow thump. The slap is
    // mixed at just 0.15, as a hint of wet rind.
    Buffer out = lowpass(knock(rng, Material::Wood, 140, 0.3f, 0.06f, 5, 0.4f), 900);
    mixInto(out, thud(100, 60, 0.05f, 0.3), 0.0, 0.6f);
    mixInto(out, wetSlap(rng, 800), 0.0, 0.15f);
    return reverb(out, kRoom, 0.6);
}

} // namespace

// Only clockTick and generatorRun go through addLoop, because they are built with circular mixing
// so that their end meets their start. The rest are one-shots, most with a reverb tail, and would
// jump if looped.
void addMechanismSounds(SoundList& out) {
    addLoop(out, "clock_tick", "Pendulum clock ticking, tick and tock, seamless", 0.5f, clockTick);
    addSound(out, "clock_chime", "Clock mechanism whirring, then three slow gong strikes", 0.8f, clockChime);
    addSound(out, "clock_cuckoo", "An old cuckoo clock calling three times, flat and tired", 0.8f, clockCuckoo);
    addSound(out, "key_in_lock", "A key slid into a lock and turned", 0.7f, keyInLock);
    addSound(out, "lock_click", "A lock's bolt snapping open", 0.75f, lockClick);
    addSound(out, "chain_rattle", "A chain rattled and dragged", 0.75f, chainRattle);
    addSound(out, "cable_cut", "Wire cutters squeezing and snapping a cable", 0.8f, cableCut);
    addSound(out, "screwdriver", "Screws squeaking as they are turned out, the last one dropping", 0.7f, screwdriver);
    addSound(out, "lever_pull", "A metal lever pulled, or a part pushed home with a clunk", 0.8f, leverPull);
    addSound(out, "item_pickup", "Picking up an item: a quick grab", 0.6f, itemPickup);
    addSound(out, "key_pickup", "Picking up a key: a short jingle", 0.6f, keyPickup);
    addSound(out, "item_place", "Putting an object down on a wooden surface", 0.7f,
             [](Rng& r) { return itemPlace(r, Material::Wood, 420); });
    addSound(out, "battery_place", "A battery or plastic part clicked into place", 0.7f,
             [](Rng& r) { return itemPlace(r, Material::Plastic, 900); });
    addSound(out, "cog_place", "A metal cog or crank handle fitted onto its shaft", 0.7f, cogPlace);
    addSound(out, "winch_crank", "Turning the well's crank: ratchet, creaking axle, straining rope", 0.7f, winchCrank);
    addSound(out, "generator_start", "Pull cord and a small engine coughing into life", 0.8f, generatorStart);
    addLoop(out, "generator_run", "A small generator running, seamless", 0.6f, generatorRun);
    addSound(out, "camera_beep", "Surveillance camera beep", 0.5f, cameraBeep);
    addSound(out, "camera_break", "A camera smashed: plastic cracks, glass and sparks", 0.8f, cameraBreak);
    addSound(out, "guillotine", "A blade sliding down its frame and chopping into the block", 0.9f, guillotine);
    addSound(out, "remote_click", "A remote control button pressed", 0.5f, remoteClick);
    addSound(out, "seed_pour", "Bird seed poured into a bowl", 0.6f, seedPour);
    addSound(out, "meat_plate", "Raw meat slapped onto a plate", 0.7f, meatPlate);
    addSound(out, "melon_place", "A melon set down on the block with a dull thunk", 0.7f, melonPlace);
}

} // namespace morva::assetgen
