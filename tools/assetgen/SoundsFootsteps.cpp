// Feet on the house's floors and the ground outside: the player's, Morva's
// and the follower's, plus landings and the wind of a fall.
#include "assetgen/SoundRecipes.h"

namespace morva::assetgen {

namespace {

// A heel knock and thud, then a lighter toe knock. More weight lowers the heel pitch, lengthens
// its decay, strengthens the thud and delays the toe: at 1.1 the heel range of 105 to 150 becomes
// about 95 to 136.
Buffer woodStep(Rng& rng, float weight) {
    Buffer out;
    mixInto(out, knock(rng, Material::Wood, rng.range(105, 150) / weight, 0.45f, 0.06f * weight, 6, 0.25f), 0.0, 1.0f);
    mixInto(out, thud(110, 60, 0.035f * weight, 0.25), 0.0, 0.6f * weight);
    // Kept in a variable because the board creak below starts at the same moment, as the weight
    // rolls onto the toe.
    const float toe = rng.range(0.06f, 0.1f) * weight;
    mixInto(out, knock(rng, Material::Wood, rng.range(160, 220), 0.55f, 0.04f, 5, 0.3f), toe, rng.range(0.4f, 0.6f));
    mixInto(out, friction(rng, 0.12, 1600, 0.9f, 0.7f, [](float t) { return attackDecay(t, 0.01f, 0.03f); }), 0.01,
            0.12f);
    // Old boards answer now and then with a short complaint.
    if (rng.chance(0.5f)) {
        CreakParams c;
        c.seconds = rng.range(0.12f, 0.25f);
        // The two ranges meet at 90, so the creak's rate can rise or stay level but never fall.
        c.rate = ramp(rng.range(60, 90), rng.range(90, 140), float(c.seconds));
        // Only the length is copied into the lambda. The function is stored inside c itself, so it
        // must not hold a reference back to c.
        c.amp = [len = float(c.seconds)](float t) { return gate(t, 0, len, 0.02f, 0.05f); };
        c.body = creakBody(rng, rng.range(500, 800), 0.02f);
        mixInto(out, creak(rng, c), toe, 0.15f);
    }
    return reverb(out, kRoom, 0.5);
}

Buffer carpetStep(Rng& rng) {
    Buffer out = thud(80, 50, 0.05f, 0.3);
    // Both knocks go through a lowpass near 450 to 500, which removes the hard edge of the wood
    // and leaves a muffled bump under the rug.
    mixInto(out, lowpass(knock(rng, Material::Wood, rng.range(80, 110), 0.0f, 0.03f, 3, 0.2f), 450), 0.0, 0.7f);
    mixInto(out, friction(rng, 0.14, 2600, 0.8f, 0.6f, [](float t) { return attackDecay(t, 0.02f, 0.04f); }), 0.005,
            0.12f);
    mixInto(out, lowpass(knock(rng, Material::Wood, 120, 0.0f, 0.02f, 3, 0.2f), 500), rng.range(0.07, 0.1), 0.35f);
    return reverb(out, kSmallRoom, 0.3);
}

Buffer gravelStep(Rng& rng, float weight) {
    // These two moments are shared by the grains, the pebbles and the crunch, so all layers swell
    // together at heel and toe. Weight delays only the toe: at 1.3 it falls between about 0.17 and
    // 0.23.
    const float heel = rng.range(0.02f, 0.04f), toe = rng.range(0.13f, 0.18f) * weight;
    GrainParams g;
    // The length grows with weight because the toe moves later. At 1.0 the latest toe is 0.18 of
    // 0.32 seconds, which leaves room for its swell to die away.
    g.seconds = 0.32 * weight;
    g.density = [=](float t) { return 2600.0f * bump(t, heel, 0.03f) + 1900.0f * bump(t, toe, 0.05f); };
    g.lowHz = 1000;
    g.highHz = 7000;
    g.grainSeconds = 0.0015f;
    Buffer out = grains(rng, g);
    // Copied after g is filled in, so the pebbles keep its length and grain size. Only density,
    // pitch range and ring are replaced, giving fewer, longer-ringing grains.
    GrainParams pebbles = g;
    pebbles.density = [=](float t) { return 260.0f * bump(t, heel, 0.04f) + 200.0f * bump(t, toe, 0.06f); };
    pebbles.lowHz = 1800;
    pebbles.highHz = 5000;
    pebbles.ring = 0.004f;
    mixInto(out, grains(rng, pebbles), 0.0, 0.5f);
    Buffer crunch = bandpass(whiteNoise(rng, 0.2), 450, 1.2f);
    applyEnvelope(crunch, [=](float t) { return bump(t, heel, 0.03f) + 0.7f * bump(t, toe, 0.04f); });
    mixInto(out, crunch, 0.0, 0.5f);
    mixInto(out, thud(70, 45, 0.03f * weight, 0.2), 0.0, 0.3f * weight);
    return reverb(out, kOutside, 0.4);
}

// The room is a parameter because the same step is used in the cellar and, under the sticky
// layers, in an ordinary room.
Buffer stoneStep(Rng& rng, float weight, const Room& room) {
    Buffer out = knock(rng, Material::Stone, rng.range(260, 340) / weight, 0.7f, 0.03f * weight, 6, 0.3f);
    mixInto(out, thud(120, 65, 0.04f * weight, 0.2), 0.0, 0.8f * weight);
    GrainParams grit;
    grit.seconds = 0.06;
    grit.density = constant(1500);
    grit.lowHz = 2000;
    grit.highHz = 8000;
    mixInto(out, grains(rng, grit), 0.01, 0.25f);
    mixInto(out, knock(rng, Material::Stone, rng.range(350, 450), 0.75f, 0.025f, 5, 0.3f),
            rng.range(0.06, 0.09) * weight, rng.range(0.4f, 0.55f));
    return reverb(out, room, 0.8);
}

Buffer stickyStep(Rng& rng) {
    Buffer out = stoneStep(rng, 1.0f, kRoom);
    // The band sweeps upward as the sole presses in, and the peel below sweeps downward as it
    // lifts. These layers are added after stoneStep has applied its reverb, so they sound close
    // and dry.
    Buffer squelch = filterSweep(whiteNoise(rng, 0.16), Band::Band, glide(300, 1400, 0.12f), 4.0f);
    applyEnvelope(squelch, [](float t) { return attackDecay(t, 0.01f, 0.05f); });
    mixInto(out, squelch, 0.02, 1.4f);
    // The sole peeling off the floor.
    const float lift = rng.range(0.17f, 0.22f);
    Buffer peel = filterSweep(whiteNoise(rng, 0.08), Band::Band, glide(1800, 600, 0.06f), 6.0f);
    applyEnvelope(peel, [](float t) { return attackDecay(t, 0.005f, 0.025f); });
    mixInto(out, peel, lift, 1.0f);
    Buffer pop = oscillator(0.02, Wave::Sine, glide(900, 1500, 0.015f));
    applyEnvelope(pop, [](float t) { return attackDecay(t, 0.001f, 0.005f); });
    mixInto(out, pop, lift + 0.03f, 0.2f);
    return out;
}

Buffer bubble(Rng& rng) {
    const float f = rng.range(500, 1400), len = rng.range(0.02f, 0.045f);
    // The pitch rises by 60% over len, for example 1000 to 1600. The extra 0.05 seconds give the
    // decay time to fade before the buffer ends.
    Buffer b = oscillator(len + 0.05, Wave::Sine, glide(f, f * 1.6f, len));
    applyEnvelope(b, [=](float t) { return attackDecay(t, 0.002f, len * 0.6f); });
    return b;
}

Buffer waterStep(Rng& rng) {
    Buffer splash = bandpass(whiteNoise(rng, 0.35), rng.range(800, 1100), 0.8f);
    applyEnvelope(splash, [](float t) { return attackDecay(t, 0.006f, 0.06f); });
    Buffer hiss = highpass(whiteNoise(rng, 0.3), 3000);
    applyEnvelope(hiss, [](float t) { return attackDecay(t, 0.01f, 0.05f); });
    mixInto(splash, hiss, 0.0, 0.3f);
    const int n = 5 + rng.below(6);
    // A bubble lasts at most 0.095 seconds and starts by 0.25, so even the last one ends within
    // the 0.35 second splash.
    for (int i = 0; i < n; ++i) mixInto(splash, bubble(rng), rng.range(0.02f, 0.25f), rng.range(0.1f, 0.3f));
    mixInto(splash, thud(65, 45, 0.03f, 0.15), 0.0, 0.3f);
    return reverb(splash, kOutside, 0.3);
}

Buffer morvaStep(Rng& rng) {
    Buffer out = knock(rng, Material::Wood, rng.range(85, 105), 0.35f, 0.08f, 6, 0.2f);
    mixInto(out, thud(90, 48, 0.06f, 0.35), 0.0, 0.9f);
    // A shoe that is dragged more than lifted.
    mixInto(out, friction(rng, 0.4, 850, 0.7f, 0.8f, [](float t) { return gate(t, 0.0f, 0.4f, 0.08f, 0.2f); }), 0.04,
            0.22f);
    // Morva's boards creak more often than the player's, 70% against 50%, and at a slower rate.
    // Here too the end range lies above the start range, so the creak always rises.
    if (rng.chance(0.7f)) {
        CreakParams c;
        c.seconds = rng.range(0.2f, 0.35f);
        c.rate = ramp(rng.range(40, 55), rng.range(65, 90), float(c.seconds));
        c.amp = [len = float(c.seconds)](float t) { return gate(t, 0, len, 0.04f, 0.08f); };
        c.body = creakBody(rng, rng.range(420, 620), 0.025f);
        mixInto(out, creak(rng, c), 0.05, 0.25f);
    }
    return reverb(out, kRoom, 0.6);
}

Buffer morvaGravelStep(Rng& rng) {
    Buffer out = gravelStep(rng, 1.3f);
    GrainParams drag;
    // The drag starts at 0.15, around the toe of the heavier step, and fades over its last 0.2
    // seconds. It and the extra thud are added on top of gravelStep's finished reverb.
    drag.seconds = 0.35;
    drag.density = [](float t) { return 900.0f * gate(t, 0.0f, 0.35f, 0.05f, 0.2f); };
    drag.lowHz = 900;
    drag.highHz = 5000;
    mixInto(out, grains(rng, drag), 0.15, 0.5f);
    mixInto(out, thud(70, 40, 0.05f, 0.3), 0.0, 0.5f);
    return out;
}

// Size stretches the thud, the knock and the rattle: at 1.6 the rattle lasts 0.4 seconds instead
// of 0.25.
Buffer landing(Rng& rng, float size) {
    Buffer out = thud(75, 38, 0.12f * size, 0.9);
    mixInto(out, knock(rng, Material::Wood, 85, 0.3f, 0.12f * size, 8, 0.2f), 0.0, 0.7f);
    GrainParams rattle;
    rattle.seconds = 0.25 * size;
    rattle.density = [](float t) { return 120.0f * std::exp(-t / 0.1f); };
    rattle.lowHz = 900;
    rattle.highHz = 3500;
    rattle.ring = 0.01f;
    mixInto(out, grains(rng, rattle), 0.01, 0.2f);
    Buffer cloth = friction(rng, 0.2, 1800, 0.7f, 0.5f, [](float t) { return attackDecay(t, 0.01f, 0.05f); });
    mixInto(out, cloth, 0.0, 0.15f);
    // The two sizes in use, 1.0 and 1.6, fall on either side of this limit, so only the hard
    // landing gets the debris and the deep second thud.
    if (size > 1.2f) {
        // Dust and splinters after a big fall.
        mixInto(out, bounces(rng, Material::Wood, 420, 0.6f, 0.03f, 4, 0.12f), 0.08, 0.25f);
        mixInto(out, thud(55, 30, 0.25f, 1.0), 0.0, 0.6f);
    }
    return reverb(out, kRoom, 1.0);
}

// Steps at a steady pace, wrapped into a seamless loop.
Buffer stepLoop(Rng& rng, int steps, double stride, float weight) {
    // The buffer is exactly steps times stride, for example 8 * 0.55 = 4.4 seconds, so the gap
    // from the last step back to the first equals the others.
    Buffer loop = silence(steps * stride);
    for (int i = 0; i < steps; ++i) {
        // Each step draws from its own fork, because woodStep uses a varying number of random
        // values. The timing and loudness drawn below from rng do not depend on that.
        Rng r = rng.fork();
        Buffer s = woodStep(r, weight);
        // mixCircular wraps reverb tails past the end round to the start. The first step may be
        // placed up to 15 ms before zero, so it must accept negative times. Odd steps are quieter,
        // so the step count must be even or two loud steps would meet at the seam.
        mixCircular(loop, s, i * stride + rng.range(-0.015f, 0.015f), (i % 2 ? 0.85f : 1.0f) * rng.range(0.85f, 1.0f));
    }
    return loop;
}

Buffer fallWind(Rng& rng) {
    const double len = 4.0;
    Buffer n = whiteNoise(rng, len);
    // The sweep's sines complete one and three whole cycles in 4 seconds, so the pitch matches at
    // the seam. The 4.0f in the lambda must stay equal to len.
    Buffer rush = filterSweepCircular(
        n, Band::Band,
        [](float t) {
            return 900.0f + 400.0f * std::sin(kTwoPi * t / 4.0f) + 250.0f * std::sin(kTwoPi * 3.0f * t / 4.0f);
        },
        0.9f);
    Buffer low = filterCircular(n, Band::Low, 300.0f);
    for (std::size_t i = 0; i < rush.size(); ++i) {
        const float t = timeAt(i);
        // The 7 Hz flutter makes 28 whole cycles in the loop, so it joins up as well. Both layers
        // are filtered from the same noise and are expected to have equal length, since low is
        // indexed by rush's size.
        rush[i] = rush[i] * (0.8f + 0.2f * std::sin(kTwoPi * 7.0f * t)) + low[i] * 1.5f;
    }
    return rush;
}

} // namespace

void addFootstepSounds(SoundList& out) {
    // The lambdas do not use i, so variants of one step can differ only through the Rng each is
    // given. The number affects just the name and the description.
    for (int i = 1; i <= 4; ++i)
        addSound(out, "step_wood_" + std::to_string(i),
                 "Player footstep on old wooden floorboards, variant " + std::to_string(i), 0.55f,
                 [](Rng& r) { return woodStep(r, 1.0f); });
    for (int i = 1; i <= 3; ++i)
        addSound(out, "step_carpet_" + std::to_string(i),
                 "Player footstep on a thick rug, muffled, variant " + std::to_string(i), 0.45f,
                 [](Rng& r) { return carpetStep(r); });
    for (int i = 1; i <= 4; ++i)
        addSound(out, "step_gravel_" + std::to_string(i),
                 "Player footstep on yard gravel, variant " + std::to_string(i), 0.55f,
                 [](Rng& r) { return gravelStep(r, 1.0f); });
    for (int i = 1; i <= 4; ++i)
        addSound(out, "step_stone_" + std::to_string(i),
                 "Player footstep on cellar stone/concrete, hard and echoing, variant " + std::to_string(i), 0.55f,
                 [](Rng& r) { return stoneStep(r, 1.0f, kCellar); });
    for (int i = 1; i <= 3; ++i)
        addSound(out, "step_sticky_" + std::to_string(i),
                 "Footstep on a sticky, blood-wet floor (nightmare mode), variant " + std::to_string(i), 0.55f,
                 [](Rng& r) { return stickyStep(r); });
    for (int i = 1; i <= 3; ++i)
        addSound(out, "step_water_" + std::to_string(i),
                 "Footstep splashing through shallow water, variant " + std::to_string(i), 0.55f,
                 [](Rng& r) { return waterStep(r); });
    for (int i = 1; i <= 4; ++i)
        addSound(out, "morva_step_" + std::to_string(i),
                 "Morva's heavy, dragging step on the wooden floor, variant " + std::to_string(i), 0.7f,
                 [](Rng& r) { return morvaStep(r); });
    for (int i = 1; i <= 2; ++i)
        addSound(out, "morva_step_gravel_" + std::to_string(i),
                 "Morva's dragging step on gravel, variant " + std::to_string(i), 0.7f,
                 [](Rng& r) { return morvaGravelStep(r); });
    addSound(out, "land_thud", "Player lands on the floor after a jump or short drop", 0.8f,
             [](Rng& r) { return landing(r, 1.0f); });
    addSound(out, "land_heavy", "Player lands hard after a long fall, boards and debris rattle", 0.9f,
             [](Rng& r) { return landing(r, 1.6f); });
    // Loops go through addLoop, and their recipes close on themselves. The walk lasts 4.4 seconds
    // and the run 3.6, both with an even number of steps.
    addLoop(out, "steps_walk_loop", "A steady walk over floorboards, eight steps (the follower patrolling)", 0.6f,
            [](Rng& r) { return stepLoop(r, 8, 0.55, 1.1f); });
    addLoop(out, "steps_run_loop", "Running footsteps over floorboards, twelve steps (the follower chasing)", 0.7f,
            [](Rng& r) { return stepLoop(r, 12, 0.3, 1.0f); });
    addLoop(out, "fall_wind", "Air rushing past while falling", 0.6f, [](Rng& r) { return fallWind(r); });
}

} // namespace morva::assetgen
