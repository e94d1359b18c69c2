// Traps and weapons: bear traps, crossbow, shotgun, pepper spray, freeze trap.
#include "assetgen/SoundRecipes.h"

namespace morva::assetgen {

namespace {

// Dry metal grains that thin out with a time constant of 40% of secs, 0.24 s for a length of 0.6.
// The traps use it as a chain and shotgunShot as a faint rattle in the house.
Buffer chainJingle(Rng& rng, double secs, float density) {
    GrainParams g;
    g.seconds = secs;
    g.density = [=](float t) { return density * std::exp(-t / float(secs * 0.4)); };
    g.lowHz = 1500;
    g.highHz = 5000;
    g.ring = 0.04f;
    return grains(rng, g);
}

Buffer bearTrapSnap(Rng& rng) {
    // The spring lets go a hair before the jaws meet.
    Buffer out = resonate(strikeExciter(rng, 0.9f), bodyModes(rng, Material::Metal, 320, 6, 0.08f), 0.5);
    // The spring is held to 0.4 so that it leads into the jaws without masking them.
    normalize(out, 0.4f);
    Buffer jaws = knock(rng, Material::Metal, rng.range(800, 1000), 1.0f, 0.25f, 9, 0.9f);
    // The jaws and the thud land together at 12 ms and the second metal hit at 15 ms. The gap is
    // too short to hear as separate blows, but it roughens the impact.
    mixInto(out, jaws, 0.012, 1.0f);
    mixInto(out, knock(rng, Material::Metal, rng.range(1100, 1300), 1.0f, 0.2f, 8, 0.9f), 0.015, 0.8f);
    mixInto(out, thud(120, 50, 0.06f, 0.4), 0.012, 0.7f);
    mixInto(out, chainJingle(rng, 0.6, 260), 0.03, 0.35f);
    // The drive is strong because the hits nearly coincide. It runs before the reverb so that the
    // tail is not distorted.
    softClip(out, 2.0f);
    return reverb(out, kRoom, 1.2);
}

// The creak climbs from 60 to 190 over 1.1 s as the spring tightens, and the latch knock sits at
// exactly that time. The length appears in the seconds, the glide, the gate and the offsets, so
// change them together.
Buffer bearTrapOpen(Rng& rng) {
    CreakParams strain;
    strain.seconds = 1.1;
    strain.rate = glide(60, 190, 1.1f);
    strain.amp = [](float t) { return gate(t, 0, 1.1f, 0.2f, 0.05f); };
    strain.jitter = 0.1f;
    strain.body = bodyModes(rng, Material::Metal, 700, 6, 0.03f);
    strain.grit = 0.4f;
    Buffer out = creak(rng, strain);
    normalize(out, 0.5f);
    mixInto(out, knock(rng, Material::Metal, 520, 0.8f, 0.2f, 8, 0.4f), 1.1, 1.0f);
    mixInto(out, chainJingle(rng, 0.5, 200), 1.12, 0.3f);
    return reverb(out, kRoom, 1.0);
}

// Sweeps a band of noise through three frequencies in two straight lines, meeting at 40% of the
// length. The loudness bump uses the same 40%, so the sound is strongest as the sweep reaches
// peakHz, at 0.14 s for a length of 0.35. peakHz need not be the highest value: the crossbow falls
// steadily from 3000 through 2200 to 700.
Buffer whoosh(Rng& rng, double secs, float fromHz, float peakHz, float toHz, float q) {
    const float len = float(secs);
    Buffer w = filterSweep(
        whiteNoise(rng, secs), Band::Band,
        [=](float t) {
            const float x = t / len;
            return x < 0.4f ? lerp(fromHz, peakHz, x / 0.4f) : lerp(peakHz, toHz, (x - 0.4f) / 0.6f);
        },
        q);
    applyEnvelope(w, [=](float t) { return bump(t, len * 0.4f, len * 0.22f); });
    return w;
}

Buffer crossbowShoot(Rng& rng) {
    Buffer out = highpass(pluck(rng, rng.range(110, 130), 0.5, 0.992f, 1.0f), 80);
    // Damps the string to 37% within 0.09 s, which turns a ringing pluck into a thump. Normalizing
    // follows, because the damping changes the level.
    applyEnvelope(out, [](float t) { return std::exp(-t / 0.09f); });
    normalize(out, 0.7f);
    Buffer crack = bandpass(whiteNoise(rng, 0.05), 2200, 1.0f);
    applyEnvelope(crack, [](float t) { return attackDecay(t, 0.0005f, 0.008f); });
    mixInto(out, crack, 0.0, 0.8f);
    mixInto(out, knock(rng, Material::Wood, 210, 0.8f, 0.05f, 6, 0.4f), 0.002, 0.7f);
    mixInto(out, whoosh(rng, 0.35, 3000, 2200, 700, 2.0f), 0.01, 0.35f);
    return reverb(out, kRoom, 1.0);
}

// A sequence on fixed times: the string is drawn until 0.6 s and catches there, the dart slides in
// from 0.8 s, and it seats at 1.0 s.
Buffer crossbowLoad(Rng& rng) {
    CreakParams pull;
    pull.seconds = 0.6;
    pull.rate = glide(90, 240, 0.6f);
    pull.amp = [](float t) { return gate(t, 0, 0.6f, 0.1f, 0.02f); };
    pull.body = bodyModes(rng, Material::Wood, 650, 5, 0.02f);
    Buffer out = creak(rng, pull);
    normalize(out, 0.4f);
    mixInto(out, knock(rng, Material::Metal, 2100, 1.0f, 0.03f, 5, 0.6f), 0.6, 1.0f);
    mixInto(out, friction(rng, 0.2, 2500, 1.5f, 0.4f, [](float t) { return gate(t, 0, 0.2f, 0.03f, 0.05f); }), 0.8,
            0.25f);
    mixInto(out, knock(rng, Material::Wood, 700, 0.8f, 0.02f, 4, 0.5f), 1.0, 0.5f);
    return reverb(out, kRoom, 0.6);
}

Buffer shotgunShot(Rng& rng) {
    Buffer crack = whiteNoise(rng, 0.06);
    applyEnvelope(crack, [](float t) { return attackDecay(t, 0.0005f, 0.01f); });
    Buffer body = lowpass(whiteNoise(rng, 0.5), 1800);
    applyEnvelope(body, [](float t) { return attackDecay(t, 0.001f, 0.08f); });
    Buffer out = thud(95, 35, 0.18f, 1.0);
    mixInto(out, crack, 0.0, 1.2f);
    mixInto(out, body, 0.0, 1.0f);
    // The crack, body and thud start together and add up far beyond a normal level, so they are
    // driven hard into the clipper. Doing this before the reverb keeps the distortion in the blast
    // itself.
    softClip(out, 3.0f);
    // Works on a copy, so the wetter setting applies to this shot and kHall stays as it is for the
    // other recipes.
    Room blast = kHall;
    blast.wet = 0.4f;
    out = reverb(out, blast, 2.5);
    // Shot rattling the house afterwards.
    mixInto(out, chainJingle(rng, 0.5, 100), 0.05, 0.05f);
    return out;
}

// Returns a dry sound on purpose: shotgunLoad and the shotgun_pump entry add their own reverb, and
// one here would be applied twice. The slide travels back until 0.12 s and forward from 0.24 to
// 0.34 s, with a knock at each stop.
Buffer pumpAction(Rng& rng) {
    Buffer out = friction(rng, 0.12, 2200, 1.5f, 0.5f, [](float t) { return gate(t, 0, 0.12f, 0.01f, 0.02f); });
    normalize(out, 0.3f);
    mixInto(out, knock(rng, Material::Metal, 1200, 0.95f, 0.05f, 6, 0.6f), 0.12, 1.0f);
    mixInto(out, friction(rng, 0.1, 2000, 1.5f, 0.5f, [](float t) { return gate(t, 0, 0.1f, 0.01f, 0.02f); }), 0.24,
            0.3f);
    mixInto(out, knock(rng, Material::Metal, 1500, 1.0f, 0.06f, 6, 0.7f), 0.34, 1.1f);
    return out;
}

Buffer shotgunLoad(Rng& rng) {
    Buffer out = friction(rng, 0.15, 1800, 1.0f, 0.5f, [](float t) { return gate(t, 0, 0.15f, 0.02f, 0.02f); });
    normalize(out, 0.25f);
    mixInto(out, knock(rng, Material::Metal, 2600, 1.0f, 0.03f, 5, 0.5f), 0.15, 0.7f);
    // The action starts at 0.4 s, after the shell has clicked in at 0.15 s, so its closing knock
    // falls at 0.74 s.
    mixInto(out, pumpAction(rng), 0.4, 1.0f);
    return reverb(out, kRoom, 0.7);
}

Buffer shotgunEmpty(Rng& rng) {
    Buffer out = knock(rng, Material::Metal, 3400, 1.0f, 0.012f, 4, 0.8f);
    // The lower knock comes 4 ms later and fuses with the click, giving it some body.
    mixInto(out, knock(rng, Material::Metal, 900, 0.7f, 0.03f, 5, 0.3f), 0.004, 0.5f);
    return reverb(out, kSmallRoom, 0.4);
}

Buffer pepperSpray(Rng& rng) {
    const float len = 1.4f;
    Buffer hiss = highpass(whiteNoise(rng, len), 2500);
    Buffer nozzle = bandpass(whiteNoise(rng, len), 6200, 2.0f);
    // The nozzle tone joins the hiss before the envelope is applied, so both start, flutter and
    // stop together. The flutter moves the level between 0.8 and 1.0, 23 times a second.
    mixInto(hiss, nozzle, 0.0, 0.8f);
    applyEnvelope(
        hiss, [=](float t) { return gate(t, 0, len, 0.012f, 0.15f) * (0.9f + 0.1f * std::sin(kTwoPi * 23.0f * t)); });
    Buffer out = knock(rng, Material::Plastic, 1900, 0.9f, 0.01f, 3, 0.5f);
    normalize(out, 0.4f);
    mixInto(out, hiss, 0.01, 1.0f);
    return reverb(out, kSmallRoom, 0.4);
}

Buffer freezeTrap(Rng& rng) {
    Buffer blast = filterSweep(whiteNoise(rng, 1.2), Band::High, glide(6000, 1500, 0.6f), 0.9f);
    applyEnvelope(blast, [](float t) { return attackDecay(t, 0.01f, 0.35f); });
    GrainParams ice;
    ice.seconds = 1.4;
    // The rise and the decay multiply, so the frost builds up after the blast: the density is
    // about 439 at 0.25 s, 642 at 0.5 s and still about 209 at the end.
    ice.density = [](float t) { return 1200.0f * smoothstep(0.0f, 0.5f, t) * std::exp(-t / 0.8f); };
    ice.lowHz = 2500;
    ice.highHz = 9500;
    ice.grainSeconds = 0.0007f;
    Buffer out = thud(70, 40, 0.2f, 0.8);
    mixInto(out, blast, 0.0, 1.2f);
    mixInto(out, grains(rng, ice), 0.05, 0.8f);
    // Copied once ice is filled in, so it inherits the length, band and grain size; just the
    // density and ring are replaced. It stays silent for the first 0.1 s and is sparser, so single
    // crystals can be heard ringing.
    GrainParams tinkle = ice;
    tinkle.density = [](float t) { return 120.0f * smoothstep(0.1f, 0.6f, t) * std::exp(-t / 0.7f); };
    tinkle.ring = 0.05f;
    mixInto(out, grains(rng, tinkle), 0.0, 0.4f);
    return reverb(out, kRoom, 1.2);
}

// The filter rises from 500 to 2600 Hz and falls to 700, which suggests the blade passing by. The
// metal ring is mixed at 0.05 and is a mere hint.
Buffer swordSwing(Rng& rng) {
    Buffer out = whoosh(rng, 0.38, 500, 2600, 700, 1.6f);
    Buffer ring = knock(rng, Material::Metal, 1800, 0.2f, 0.3f, 4, 0.0f);
    mixInto(out, ring, 0.05, 0.05f);
    return reverb(out, kRoom, 0.5);
}

Buffer swordHit(Rng& rng) {
    Buffer out = knock(rng, Material::Metal, 1300, 1.0f, 0.3f, 6, 0.6f);
    mixInto(out, thud(110, 55, 0.06f, 0.3), 0.0, 0.8f);
    // The sweep is finished after 0.1 s of the 0.2 s buffer, and the envelope has nearly closed by
    // then, so the downward smear is what is heard.
    Buffer flesh = filterSweep(whiteNoise(rng, 0.2), Band::Band, glide(1500, 500, 0.1f), 2.0f);
    applyEnvelope(flesh, [](float t) { return attackDecay(t, 0.002f, 0.04f); });
    mixInto(out, flesh, 0.0, 0.8f);
    return reverb(out, kRoom, 0.8);
}

Buffer dartHit(Rng& rng) {
    Buffer out = lowpass(knock(rng, Material::Wood, 180, 0.7f, 0.03f, 4, 0.6f), 1500);
    mixInto(out, thud(130, 70, 0.03f, 0.2), 0.0, 0.5f);
    // The plucked string imitates the shaft quivering after the hit; the highpass keeps it clear
    // of the low thud.
    Buffer quiver = highpass(pluck(rng, 260, 0.3, 0.98f, 0.8f), 150);
    mixInto(out, quiver, 0.005, 0.2f);
    return reverb(out, kRoom, 0.5);
}

} // namespace

void addWeaponSounds(SoundList& out) {
    addSound(out, "bear_trap_snap", "A bear trap snapping shut: spring, steel jaws, chain", 0.95f, bearTrapSnap);
    addSound(out, "bear_trap_open", "A bear trap pried open against its spring", 0.8f, bearTrapOpen);
    addSound(out, "crossbow_shoot", "Crossbow fired: string twang and the dart whooshing off", 0.85f, crossbowShoot);
    addSound(out, "crossbow_load", "Crossbow drawn and a dart slotted in", 0.75f, crossbowLoad);
    addSound(out, "dart_hit", "A dart thudding into its target", 0.75f, dartHit);
    addSound(out, "shotgun_shot", "Shotgun blast booming through the house", 0.97f, shotgunShot);
    addSound(out, "shotgun_load", "A shell pushed into the shotgun and the action racked", 0.8f, shotgunLoad);
    // Adds the room here because pumpAction returns its sound dry.
    addSound(out, "shotgun_pump", "The shotgun's action racked (picked up loaded)", 0.8f,
             [](Rng& r) { return reverb(pumpAction(r), kRoom, 0.7); });
    addSound(out, "shotgun_empty", "Dry click of an empty shotgun", 0.7f, shotgunEmpty);
    addSound(out, "pepper_spray", "Pepper spray: valve click and a sharp aerosol hiss", 0.75f, pepperSpray);
    addSound(out, "freeze_trap", "Freeze trap going off: icy blast and crackling frost", 0.85f, freezeTrap);
    addSound(out, "sword_swing", "A blade swung through the air", 0.75f, swordSwing);
    addSound(out, "sword_hit", "A blade striking its target", 0.85f, swordHit);
}

} // namespace morva::assetgen
