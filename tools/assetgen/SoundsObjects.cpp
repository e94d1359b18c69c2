// Things that fall, break and hit the floor: the noises Morva comes to check.
#include "assetgen/SoundRecipes.h"

namespace morva::assetgen {

namespace {

// Takes several of its numbers from rng, so the same recipe gives a different fall when the random
// state differs; the numbered variants in addObjectSounds rely on that. The dry layers are summed
// first and reverb comes last, so one room tail covers the whole mix.
Buffer woodFall(Rng& rng) {
    // rng.below(2) yields 0 or 1, so the count passed here is 4 or 5.
    Buffer out =
        bounces(rng, Material::Wood, rng.range(220, 380), 0.6f, 0.06f, 4 + rng.below(2), rng.range(0.15f, 0.22f));
    // In mixInto the third argument is the start time in seconds and the fourth the gain. The thud
    // starts together with the first impact and gives it low weight.
    mixInto(out, thud(100, 60, 0.04f, 0.2), 0.0, 0.5f);
    // A roll or scrape to rest.
    mixInto(out, friction(rng, 0.3, 700, 1.0f, 0.9f, [](float t) { return gate(t, 0, 0.3f, 0.05f, 0.2f); }), 0.45,
            0.12f);
    return reverb(out, kRoom, 1.0);
}

// Returns dry grains for the caller to place and reverberate. The density falls exponentially with
// a time constant of 30% of secs: with secs 0.9 and density 260 it is about 96 after 0.27 s and
// about 9 at the end, so the scatter thins out instead of stopping abruptly. Changing secs
// therefore stretches the decay too.
Buffer shards(Rng& rng, double secs, float density, float lowHz, float highHz) {
    GrainParams g;
    g.seconds = secs;
    g.density = [=](float t) { return density * std::exp(-t / float(secs * 0.3)); };
    g.lowHz = lowHz;
    g.highHz = highHz;
    g.ring = 0.04f;
    return grains(rng, g);
}

// Layers one pitched glass knock, a short burst of high noise, two showers from shards and a small
// thud. The first shower starts 10 ms after the impact, so the strike is heard before the scatter.
Buffer glassBreak(Rng& rng) {
    Buffer out = knock(rng, Material::Glass, rng.range(1800, 2400), 1.0f, 0.08f, 6, 0.6f);
    // The noise buffer is 0.5 s long, but the envelope decays with 0.07 s, so the crash is a brief
    // burst and the shards carry the rest of the sound.
    Buffer crash = highpass(whiteNoise(rng, 0.5), 2500);
    applyEnvelope(crash, [](float t) { return attackDecay(t, 0.002f, 0.07f); });
    mixInto(out, crash, 0.0, 0.6f);
    mixInto(out, shards(rng, 0.9, 260, 2200, 8500), 0.01, 0.8f);
    // Pieces landing a moment later.
    mixInto(out, shards(rng, 0.6, 120, 1800, 7000), 0.25, 0.5f);
    mixInto(out, thud(120, 80, 0.02f, 0.1), 0.0, 0.3f);
    return reverb(out, kRoom, 1.2);
}

Buffer metalClank(Rng& rng) {
    Buffer out = bounces(rng, Material::Metal, rng.range(380, 520), 0.85f, 0.45f, 4, 0.16f, 0.5f);
    mixInto(out, thud(110, 70, 0.03f, 0.15), 0.0, 0.3f);
    return reverb(out, kRoom, 1.5);
}

// Builds a boom from layers that share one start: a long low thud, a dull wooden knock and
// filtered rumble. The hall reverb, where most falls in this group use kRoom, makes it seem to
// come from elsewhere in a large house.
Buffer heavyThump(Rng& rng) {
    Buffer out = thud(62, 32, 0.22f, 1.2);
    mixInto(out, knock(rng, Material::Wood, 70, 0.35f, 0.2f, 8, 0.15f), 0.0, 0.8f);
    // The noise is cut above 160 Hz before shaping, which leaves a rumble that supports the thud
    // without hiss.
    Buffer rumble = lowpass(brownNoise(rng, 1.0), 160);
    applyEnvelope(rumble, [](float t) { return attackDecay(t, 0.005f, 0.25f); });
    mixInto(out, rumble, 0.0, 0.8f);
    // Small things shaken by the impact. The density drops from 150 to about 10 over the 0.4 s,
    // and the low gain of 0.15 keeps the rattle behind the boom.
    GrainParams rattle;
    rattle.seconds = 0.4;
    rattle.density = [](float t) { return 150.0f * std::exp(-t / 0.15f); };
    rattle.lowHz = 800;
    rattle.highHz = 4000;
    rattle.ring = 0.015f;
    mixInto(out, grains(rng, rattle), 0.02, 0.15f);
    return reverb(out, kHall, 1.8);
}

Buffer cardboardFall(Rng& rng) {
    Buffer out = lowpass(knock(rng, Material::Plastic, rng.range(140, 190), 0.3f, 0.05f, 5, 0.5f), 1500);
    Buffer paper = friction(rng, 0.25, 3200, 0.7f, 0.8f, [](float t) { return attackDecay(t, 0.005f, 0.06f); });
    mixInto(out, paper, 0.0, 0.3f);
    mixInto(out, lowpass(knock(rng, Material::Plastic, 200, 0.3f, 0.04f, 5, 0.4f), 1500), rng.range(0.12, 0.18), 0.4f);
    // Whatever is inside shifts.
    GrainParams inside;
    inside.seconds = 0.2;
    inside.density = constant(60);
    inside.lowHz = 600;
    inside.highHz = 2500;
    inside.ring = 0.01f;
    mixInto(out, grains(rng, inside), 0.01, 0.3f);
    return reverb(out, kRoom, 0.8);
}

// Serves both painting sounds. The shards are the last thing to draw from rng, so with the same
// starting state the glass flag adds a layer without changing the frame knocks or the slap; keep
// that draw last to preserve this.
Buffer paintingFall(Rng& rng, bool glass) {
    Buffer out = knock(rng, Material::Wood, rng.range(300, 380), 0.65f, 0.05f, 6, 0.4f);
    // The second corner lands 30 to 60 ms after the first, close enough to be heard as one
    // clatter.
    mixInto(out, knock(rng, Material::Wood, rng.range(180, 240), 0.5f, 0.08f, 6, 0.3f), rng.range(0.03, 0.06), 0.8f);
    // Canvas slaps flat.
    Buffer slap = bandpass(whiteNoise(rng, 0.2), 600, 0.8f);
    applyEnvelope(slap, [](float t) { return attackDecay(t, 0.003f, 0.03f); });
    mixInto(out, slap, 0.12, 0.7f);
    if (glass) mixInto(out, shards(rng, 0.5, 120, 2500, 7000), 0.0, 0.45f);
    return reverb(out, kRoom, 1.0);
}

// Two separately pitched knocks 0.08 to 0.14 s apart stand for the two ends of the plank. The
// quieter bounces start at 0.25 s, after the second end has landed even at its latest.
Buffer plankFall(Rng& rng) {
    Buffer out = knock(rng, Material::Wood, rng.range(120, 150), 0.55f, 0.14f, 8, 0.3f);
    mixInto(out, knock(rng, Material::Wood, rng.range(140, 170), 0.6f, 0.12f, 8, 0.3f), rng.range(0.08, 0.14), 0.9f);
    mixInto(out, bounces(rng, Material::Wood, 160, 0.55f, 0.06f, 4, 0.1f, 0.5f), 0.25, 0.4f);
    mixInto(out, thud(90, 55, 0.06f, 0.3), 0.0, 0.5f);
    return reverb(out, kRoom, 1.2);
}

// The two creaks last 0.7 s and the crack is placed at exactly that time, so a change to this
// length must be made in both creaks, in their envelopes and glides, and in the offsets of the
// knocks.
Buffer plankRemove(Rng& rng) {
    // Nails pulled out of old wood: a rising metal squeal, then the board cracks free.
    CreakParams nail;
    nail.seconds = 0.7;
    nail.rate = glide(450, 900, 0.7f);
    nail.amp = [](float t) { return gate(t, 0, 0.7f, 0.1f, 0.1f); };
    nail.jitter = 0.05f;
    nail.body = bodyModes(rng, Material::Metal, 2600, 4, 0.008f);
    nail.grit = 0.4f;
    Buffer out = creak(rng, nail);
    // Each creak is brought to the same level before mixing, because the raw level of a creak
    // depends on its body and random draws. Without this, the balance of nail and wood would
    // drift.
    normalize(out, 0.5f);
    CreakParams wood;
    wood.seconds = 0.7;
    wood.rate = ramp(50, 110, 0.7f);
    wood.amp = [](float t) { return gate(t, 0, 0.7f, 0.2f, 0.05f); };
    wood.body = creakBody(rng, 480, 0.03f);
    Buffer w = creak(rng, wood);
    normalize(w, 0.5f);
    mixInto(out, w, 0.0);
    mixInto(out, knock(rng, Material::Wood, 260, 0.9f, 0.05f, 6, 0.7f), 0.7, 1.0f);
    // The nail rings 20 ms after the wood gives way, at a low gain, so it colours the crack
    // without competing with it.
    mixInto(out, knock(rng, Material::Metal, 3000, 1.0f, 0.05f, 4, 0.3f), 0.72, 0.3f);
    return reverb(out, kRoom, 1.0);
}

// A soft, low thud leads, and the wooden knocks are lowpassed so that they sound like a body
// meeting boards and not like wood on wood.
Buffer bodyFall(Rng& rng) {
    Buffer out = thud(70, 40, 0.1f, 0.7);
    mixInto(out, lowpass(knock(rng, Material::Wood, 95, 0.2f, 0.1f, 6, 0.3f), 900), 0.0, 0.9f);
    // Three lighter hits at random times from 0.06 to 0.3 s, for limbs landing after the trunk.
    // They are not sorted and may overlap.
    for (int k = 0; k < 3; ++k)
        mixInto(out, lowpass(knock(rng, Material::Wood, rng.range(110, 180), 0.3f, 0.05f, 5, 0.3f), 1200),
                rng.range(0.06f, 0.3f), rng.range(0.3f, 0.6f));
    mixInto(out, friction(rng, 0.35, 1600, 0.7f, 0.6f, [](float t) { return attackDecay(t, 0.01f, 0.1f); }), 0.0, 0.2f);
    return reverb(out, kRoom, 1.0);
}

// Unlike shards, the density settles towards a floor of 30% instead of fading to nothing. With
// secs 0.8 and density 900 it starts at 900 and is still about 322 at the end, so the cracking
// goes on while other layers fade.
Buffer crackle(Rng& rng, double secs, float density) {
    GrainParams g;
    g.seconds = secs;
    g.density = [=](float t) { return density * (0.3f + 0.7f * std::exp(-t / float(secs * 0.4))); };
    g.lowHz = 1500;
    g.highHz = 9000;
    g.grainSeconds = 0.0008f;
    return grains(rng, g);
}

// Starts from an empty buffer, so the length comes from what is mixed in. The knocks fall anywhere
// in the first 0.3 s, which means the sound may begin with crackle alone; the shards follow at
// 0.25 s.
Buffer iceBreak(Rng& rng) {
    Buffer out;
    for (int k = 0; k < 4; ++k)
        mixInto(out, knock(rng, Material::Glass, rng.range(900, 2500), 1.0f, 0.03f, 5, 0.8f), rng.range(0.0f, 0.3f),
                rng.range(0.5f, 1.0f));
    mixInto(out, crackle(rng, 0.8, 900), 0.0, 0.7f);
    mixInto(out, shards(rng, 0.7, 160, 2500, 9000), 0.25, 0.6f);
    return reverb(out, kRoom, 1.0);
}

Buffer statueCrash(Rng& rng) {
    Buffer out = thud(70, 35, 0.2f, 1.0);
    for (int k = 0; k < 7; ++k)
        mixInto(out, knock(rng, Material::Stone, rng.range(200, 700), 0.9f, 0.05f, 6, 0.6f), rng.range(0.0f, 0.6f),
                rng.range(0.4f, 1.0f));
    mixInto(out, crackle(rng, 1.0, 700), 0.0, 0.6f);
    mixInto(out, shards(rng, 1.0, 150, 1800, 8000), 0.1, 0.5f);
    // Seven random knocks, the thud and two grain layers can pile up at the same moment. Clipping
    // softly before the reverb rounds those peaks and leaves the tail undistorted.
    softClip(out, 1.3f);
    return reverb(out, kHall, 1.8);
}

// Runs in three stages tied to fixed times: strain from 0 to 0.5 s, the break at 0.5 s, and debris
// landing at 1.0 s. Moving one stage means moving the offsets of the later ones.
Buffer floorBreak(Rng& rng) {
    CreakParams strain;
    strain.seconds = 0.5;
    strain.rate = glide(30, 140, 0.5f);
    strain.amp = ramp(0.2f, 1.0f, 0.5f);
    strain.body = creakBody(rng, 300, 0.04f);
    Buffer out = creak(rng, strain);
    normalize(out, 0.6f);
    // The first snap has k = 0 and so lands exactly at 0.5 s, where the strain ends. Later ones
    // draw a new spacing each time: k = 3 lands between 0.59 and 0.74 s, and neighbours can swap
    // order.
    for (int k = 0; k < 4; ++k)
        mixInto(out, knock(rng, Material::Wood, rng.range(180, 500), 0.95f, 0.05f, 6, 0.8f),
                0.5 + k * rng.range(0.03f, 0.08f), rng.range(0.7f, 1.0f));
    GrainParams splinters;
    splinters.seconds = 0.5;
    splinters.density = [](float t) { return 700.0f * std::exp(-t / 0.15f); };
    splinters.lowHz = 900;
    splinters.highHz = 5000;
    splinters.ring = 0.01f;
    mixInto(out, grains(rng, splinters), 0.5, 0.5f);
    // Boards tumbling down below.
    mixInto(out, bounces(rng, Material::Wood, 140, 0.5f, 0.12f, 5, 0.2f, 0.7f), 1.0, 0.8f);
    mixInto(out, thud(60, 30, 0.2f, 0.8), 1.0, 0.7f);
    softClip(out, 1.4f);
    return reverb(out, kHall, 2.0);
}

// The same bounce, jingle and thud scheme as a larger metal drop, but pitched higher. The jingle
// fades with 0.1 s, so it belongs to the first impact and not to the later bounces.
Buffer padlockFall(Rng& rng) {
    Buffer out = bounces(rng, Material::Metal, rng.range(1100, 1400), 0.9f, 0.12f, 4, 0.14f, 0.5f);
    // Shackle jingling.
    GrainParams jingle;
    jingle.seconds = 0.3;
    jingle.density = [](float t) { return 120.0f * std::exp(-t / 0.1f); };
    jingle.lowHz = 2500;
    jingle.highHz = 6000;
    jingle.ring = 0.04f;
    mixInto(out, grains(rng, jingle), 0.0, 0.4f);
    mixInto(out, thud(150, 90, 0.02f, 0.1), 0.0, 0.3f);
    return reverb(out, kRoom, 1.0);
}

// The body buffer doubles as the mix. Low noise and a thud give the plunge, highpassed noise with
// a slower attack gives the spray, and bubbles and drops are added on top.
Buffer splash(Rng& rng) {
    Buffer body = bandpass(whiteNoise(rng, 1.0), 700, 0.7f);
    applyEnvelope(body, [](float t) { return attackDecay(t, 0.008f, 0.15f); });
    Buffer spray = highpass(whiteNoise(rng, 1.0), 2500);
    applyEnvelope(spray, [](float t) { return attackDecay(t, 0.02f, 0.2f); });
    mixInto(body, spray, 0.0, 0.4f);
    mixInto(body, thud(90, 40, 0.08f, 0.4), 0.0, 0.6f);
    // Each bubble is a sine whose pitch rises by a factor of 1.7, for example from 1000 to 1700
    // Hz. The buffer runs 0.05 s past the glide so that the decay has room to die away before the
    // cut.
    for (int i = 0; i < 18; ++i) {
        const float f = rng.range(400, 1500), len = rng.range(0.02f, 0.05f);
        Buffer b = oscillator(len + 0.05, Wave::Sine, glide(f, f * 1.7f, len));
        applyEnvelope(b, [=](float t) { return attackDecay(t, 0.002f, len * 0.6f); });
        mixInto(body, b, rng.range(0.05f, 0.8f), rng.range(0.05f, 0.25f));
    }
    // Drops raining back.
    GrainParams drops;
    drops.seconds = 0.8;
    // The bump is set at 0.35 s and the layer is mixed in at 0.1 s, so the drops are thickest
    // about 0.45 s after the impact.
    drops.density = [](float t) { return 80.0f * bump(t, 0.35f, 0.2f); };
    drops.lowHz = 1500;
    drops.highHz = 4000;
    drops.ring = 0.01f;
    mixInto(body, grains(rng, drops), 0.1, 0.3f);
    return reverb(body, kOutside, 0.8);
}

} // namespace

// Recipes that need just an Rng are passed directly, while paintingFall is wrapped in a lambda
// that fixes its glass flag. Both wood_fall entries share one recipe and differ through the random
// numbers they get.
void addObjectSounds(SoundList& out) {
    for (int i = 1; i <= 2; ++i)
        addSound(out, "wood_fall_" + std::to_string(i),
                 "A wooden object knocked to the floor, bouncing to rest, variant " + std::to_string(i), 0.8f,
                 woodFall);
    addSound(out, "glass_break", "Glass smashing on the floor, shards scattering", 0.85f, glassBreak);
    addSound(out, "metal_clank", "A metal object (candlestick, pan) dropped, ringing as it bounces", 0.8f, metalClank);
    addSound(out, "heavy_thump", "Something heavy falling somewhere in the house, low and booming", 0.9f, heavyThump);
    addSound(out, "cardboard_fall", "A cardboard box tumbling down, papery thuds", 0.75f, cardboardFall);
    addSound(out, "painting_fall_1", "A framed picture falling, frame clatter and glass rattle", 0.8f,
             [](Rng& r) { return paintingFall(r, true); });
    addSound(out, "painting_fall_2", "A framed canvas falling flat on the floor", 0.8f,
             [](Rng& r) { return paintingFall(r, false); });
    addSound(out, "plank_fall", "A long plank dropping on the floor, both ends hitting", 0.85f, plankFall);
    addSound(out, "plank_remove", "A nailed plank pried off with a hammer: nails squeal, wood cracks", 0.8f,
             plankRemove);
    addSound(out, "body_fall", "A body collapsing onto the floor", 0.85f, bodyFall);
    addSound(out, "ice_break", "Ice cracking and shattering off the player", 0.8f, iceBreak);
    addSound(out, "statue_crash", "A frozen figure breaking apart and crashing down", 0.9f, statueCrash);
    addSound(out, "floor_break", "Floorboards straining, snapping and giving way, debris falling", 0.95f, floorBreak);
    addSound(out, "padlock_fall", "A padlock dropping to the floor, shackle jingling", 0.75f, padlockFall);
    addSound(out, "water_splash", "A big splash into water, drops raining back", 0.8f, splash);
}

} // namespace morva::assetgen
