// Menu clicks and the big moments: splash, day title, capture stingers, ending.
#include "assetgen/SoundRecipes.h"

namespace morva::assetgen {

namespace {

// The second knock sits at 2.1 times the given pitch and is mixed at 0.4, so a 1500 Hz click gets
// a plastic edge at 3150 Hz and a 900 Hz one at 1890 Hz.
Buffer click(Rng& rng, float hz) {
    Buffer out = knock(rng, Material::Wood, hz, 0.85f, 0.012f, 4, 0.5f);
    mixInto(out, knock(rng, Material::Plastic, hz * 2.1f, 0.9f, 0.006f, 3, 0.4f), 0.0, 0.4f);
    return reverb(out, kSmallRoom, 0.15);
}

// Returned dry and without a set level, so splashSting normalizes it and adds the reverb once its
// other layers are in.
Buffer reverseCymbal(Rng& rng, double secs) {
    Buffer c = highpass(whiteNoise(rng, secs), 3500);
    mixInto(c, bandpass(whiteNoise(rng, secs), 7000, 2.0f), 0.0, 0.5f);
    const float len = float(secs);
    // The cubed ramp keeps the swell back until late: 0.125 of full level halfway through, about
    // 0.42 at three quarters, and 1 at the very end.
    applyEnvelope(c, [=](float t) { return std::pow(clamp01(t / len), 3.0f); });
    return c;
}

// Dissonant stab: saw ensemble on clashing notes.
Buffer cluster(Rng& rng, const std::vector<float>& notes, double secs, float attack, float cutoff) {
    Buffer out;
    for (float n : notes) {
        Buffer s = sawNote(rng, midiHz(n), secs, attack, float(secs) * 0.8f, cutoff, 4, 18.0f, 5.5f);
        // Each note is weighted by one over the note count, so five notes go in at 0.2 each and a
        // bigger chord doesn't come out louder. An empty list skips the loop, so there is no
        // division by zero and the result is an empty buffer.
        mixInto(out, s, 0.0, 1.0f / float(notes.size()));
    }
    return out;
}

Buffer screech(Rng& rng, double secs, float fromHz, float toHz) {
    const float len = float(secs);
    Buffer s = sawNote(rng, fromHz, secs, 0.01f, len * 0.7f, 6000, 3, 25.0f, 7.0f);
    // Glide by resampling the rendered ensemble: a bow drawn ever harder.
    Buffer out(s.size());
    // Fractional read position in the rendered note. It moves by one sample per output sample at
    // first, so the sound starts at fromHz.
    double pos = 0;
    // The second condition keeps the read inside the source. A rising glide uses up the source
    // faster than it fills the output, so the loop can end early and leave the last output samples
    // unwritten.
    for (std::size_t i = 0; i < out.size() && std::size_t(pos) + 1 < s.size(); ++i) {
        out[i] = s[std::size_t(pos)];
        // The step grows exponentially, which makes the pitch rise evenly to the ear. Going from
        // 1500 to 3000 Hz, the step is 1 at the start and about 1.41 at half of the length.
        pos += std::pow(toHz / fromHz, clamp01(timeAt(i) / len));
    }
    return highpass(out, 800);
}

Buffer splashSting(Rng& rng) {
    Buffer out = reverseCymbal(rng, 1.4);
    normalize(out, 0.35f);
    // Has to match the length of the reversed cymbal above, so that its loudest moment meets the
    // thud, gong and chord. Change the two together.
    const double hit = 1.4;
    mixInto(out, thud(55, 28, 0.6f, 3.0), hit, 1.0f);
    Buffer gong = knock(rng, Material::Metal, 85, 0.5f, 2.2f, 10, 0.1f);
    normalize(gong, 0.6f);
    mixInto(out, gong, hit, 1.0f);
    Buffer c = cluster(rng, {38, 39, 45, 50, 51}, 3.0, 0.01f, 1400);
    normalize(c, 0.7f);
    mixInto(out, c, hit, 1.0f);
    Buffer high = screech(rng, 2.5, 1800, 2300);
    normalize(high, 0.12f);
    // The screech enters 0.2 s after the hit, at 1.6 s, and its peak of 0.12 keeps it well under
    // the chord's 0.7.
    mixInto(out, high, hit + 0.2, 1.0f);
    return reverb(out, kVast, 3.5);
}

Buffer dayTitle(Rng& rng) {
    Buffer out = silence(7.0);
    // The last argument is false here and in endSting, while the looping music beds pass true for
    // the same parameter.
    bellStrike(out, 0.0, 98.0f, 1.0f, 3.0f, false);
    mixInto(out, thud(48, 30, 0.7f, 3.0), 0.0, 0.9f);
    Buffer rumble = lowpass(brownNoise(rng, 4.0), 120);
    applyEnvelope(rumble, [](float t) { return attackDecay(t, 0.02f, 1.2f); });
    normalize(rumble, 0.3f);
    mixInto(out, rumble, 0.0, 1.0f);
    return reverb(out, kVast, 4.0);
}

Buffer caughtSting(Rng& rng, bool nightmare) {
    Buffer crash = whiteNoise(rng, 2.0);
    crash = lowpass(crash, 7000);
    applyEnvelope(crash, [](float t) { return attackDecay(t, 0.002f, 0.35f); });
    Buffer out = thud(70, 30, 0.6f, 2.5);
    mixInto(out, crash, 0.0, 0.9f);
    Buffer stab = cluster(rng, {48, 49, 54, 55, 60, 61, 66, 67}, 2.4, 0.004f, 3500);
    // The stab and the screech are normalized separately before mixing, so their balance of 1.0 to
    // 0.35 holds even if their notes or filters change.
    normalize(stab, 1.0f);
    mixInto(out, stab, 0.0, 1.0f);
    Buffer s = screech(rng, 2.0, 1500, 3000);
    normalize(s, 0.35f);
    mixInto(out, s, 0.02, 1.0f);
    if (nightmare) {
        // A scream played backwards into the hit, and bowed metal after it.
        VoiceParams v;
        v.seconds = 1.2;
        v.pitch = glide(700, 420, 1.2f);
        v.amp = [](float t) { return gate(t, 0, 1.2f, 0.05f, 0.6f); };
        v.breath = constant(0.6f);
        v.vowelAt = [](float) { return vowel('a'); };
        v.jitter = 0.06f;
        v.fry = 0.2f;
        v.formantShift = 1.1f;
        Buffer scream = voice(rng, v);
        // Played backwards, the scream's 0.6 s fade becomes a slow rise and its 0.05 s attack
        // becomes an abrupt stop, right where the hit follows.
        reverse(scream);
        normalize(scream, 0.6f);
        Buffer withScream;
        mixInto(withScream, scream, 0.0, 1.0f);
        // The finished hit moves back by the scream's 1.2 s. A different scream length has to be
        // changed here as well, or a gap or an overlap appears.
        mixInto(withScream, out, 1.2, 1.0f);
        out = withScream;
        CreakParams bow;
        bow.seconds = 2.5;
        bow.rate = glide(180, 120, 2.5f);
        bow.amp = [](float t) { return gate(t, 0, 2.5f, 0.2f, 1.5f); };
        bow.jitter = 0.02f;
        bow.body = bodyModes(rng, Material::Metal, 620, 8, 0.4f);
        Buffer metal = creak(rng, bow);
        normalize(metal, 0.4f);
        // Times now count from the start of the scream, so 1.4 means 0.2 s after the hit.
        mixInto(out, metal, 1.4, 1.0f);
    }
    // Clipping comes after the layers are summed, so they distort together, and before the reverb,
    // so the tail itself is not clipped. Nightmare mode drives it harder.
    softClip(out, nightmare ? 3.5f : 2.2f);
    return reverb(out, kVast, 3.0);
}

Buffer endSting(Rng& rng) {
    Buffer out = silence(8.0);
    bellStrike(out, 0.0, 73.4f, 0.8f, 3.5f, false);
    // The second stroke is a semitone below the first, 69.3 against 73.4 Hz, and softer.
    bellStrike(out, 2.5, 69.3f, 0.5f, 3.5f, false);
    mixInto(out, thud(45, 28, 0.9f, 4.0), 0.0, 0.8f);
    Buffer pad = cluster(rng, {38, 45, 50, 53}, 6.0, 1.5f, 900);
    normalize(pad, 0.4f);
    mixInto(out, pad, 0.3, 1.0f);
    return reverb(out, kVast, 4.0);
}

} // namespace

// Recipes that take just the generator are passed directly. Those with extra arguments are wrapped
// in a lambda that fixes them, which is how caughtSting serves both the normal and the nightmare
// sound.
void addInterfaceSounds(SoundList& out) {
    addSound(out, "ui_click", "Menu button click, short and wooden", 0.6f, [](Rng& r) { return click(r, 1500); });
    addSound(out, "ui_click_low", "A deeper menu click for back and close buttons", 0.6f,
             [](Rng& r) { return click(r, 900); });
    addSound(out, "splash_sting", "Start-up splash: reversed swell into a boom, gong and dissonant chord", 0.9f,
             splashSting);
    addSound(out, "day_title", "Day title: one low bell stroke with a deep boom", 0.9f, dayTitle);
    addSound(out, "caught_sting", "Caught by Morva: loud, sudden dissonant stab with a screech", 0.98f,
             [](Rng& r) { return caughtSting(r, false); });
    addSound(out, "caught_nightmare_sting",
             "Caught in nightmare mode: reversed scream into a distorted stab and bowed metal", 0.98f,
             [](Rng& r) { return caughtSting(r, true); });
    addSound(out, "end_sting", "Ending: two slow bell strokes over a low, dark chord", 0.85f, endSting);
}

} // namespace morva::assetgen
