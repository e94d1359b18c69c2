// Morva's voice, made of filtered pulses and breath: grunts, mutters,
// a cackle, a shriek of pain, a hummed tune. Never words.
#include "assetgen/SoundRecipes.h"

namespace morva::assetgen {

namespace {

constexpr float kThroat = 1.08f; // an old woman's formants, a little above neutral

// A run of syllables, each a vowel with its own pitch and loudness.
struct Syllable {
    // Times are in seconds from the start of the phrase, and the pitch slides from hz to endHz
    // over the length. Syllables may touch but shouldn't overlap, since the lookup takes the first
    // one that matches.
    float start, length, hz, endHz, level;
    char vowelFrom, vowelTo;
};

// Turns a syllable list into callbacks that the voice synthesizer reads by time. Each callback
// looks up the syllable for t and derives pitch, loudness or vowel from its position within it.
// The list must not be empty, because the pitch falls back to its first entry.
Buffer speakSyllables(Rng& rng, const std::vector<Syllable>& syl, float breath, float fry, float jitter,
                      float vibrato = 0.0f) {
    float total = 0;
    // Takes the latest end instead of the last entry's, so the list needn't be in order of time.
    // The extra 0.1 s below lets the phrase finish in silence.
    for (const Syllable& s : syl) total = std::max(total, s.start + s.length);
    VoiceParams v;
    v.seconds = total + 0.1;
    // Captures the list by value, so the callbacks that copy this lambda own their data. The
    // returned pointer refers to that copy, and null means a gap between syllables.
    auto find = [syl](float t) -> const Syllable* {
        for (const Syllable& s : syl)
            if (t >= s.start && t < s.start + s.length) return &s;
        return nullptr;
    };
    v.pitch = [=](float t) {
        const Syllable* s = find(t);
        // In a gap the loudness is zero, but the synthesizer still gets a usable pitch, just as
        // the vowel callback below gives it a neutral breath.
        if (!s) return syl.front().hz;
        // The vibrato runs on phrase time, not syllable time, so it carries on across syllables
        // without starting afresh. A slide from 190 to 170 Hz is at 180 Hz halfway.
        return lerp(s->hz, s->endHz, (t - s->start) / s->length) * (1.0f + vibrato * std::sin(kTwoPi * 5.2f * t));
    };
    v.amp = [=](float t) {
        const Syllable* s = find(t);
        if (!s) return 0.0f;
        // The attack is capped at 30 percent of the syllable, so short ones still speak: 0.12 s
        // gets a 36 ms attack instead of 40 ms, and a 60 ms fade.
        return s->level * gate(t, s->start, s->start + s->length, std::min(0.04f, s->length * 0.3f), s->length * 0.5f);
    };
    v.breath = constant(breath);
    v.vowelAt = [=](float t) {
        const Syllable* s = find(t);
        if (!s) return vowel('h');
        return mixVowel(vowel(s->vowelFrom), vowel(s->vowelTo), clamp01((t - s->start) / s->length));
    };
    v.jitter = jitter;
    v.shimmer = 0.25f;
    v.fry = fry;
    v.formantShift = kThroat;
    return voice(rng, v);
}

Buffer mutter(Rng& rng, int variant) {
    std::vector<Syllable> syl;
    // The table's size is repeated as the bound of the random picks below, so a new vowel needs
    // both changed.
    static constexpr char kVowels[] = {'m', '@', 'o', 'u', 'e', 'a'};
    switch (variant) {
        case 0: // "mm-hm": a knowing hum
            syl = {{0.0f, 0.35f, 190, 170, 0.9f, 'm', 'm'}, {0.45f, 0.5f, 175, 215, 1.0f, 'm', '@'}};
            break;
        case 1: // a low displeased growl
            syl = {{0.0f, 0.9f, 150, 120, 1.0f, 'o', 'u'}};
            break;
        case 2: // a short wet chuckle
            syl = {{0.0f, 0.12f, 260, 230, 1.0f, 'e', '@'},
                   {0.2f, 0.12f, 240, 215, 0.8f, 'e', '@'},
                   {0.4f, 0.2f, 220, 180, 0.6f, '@', 'm'}};
            break;
        default: { // mumbled nonsense
            float t = 0;
            for (int i = 0; i < 5; ++i) {
                const float len = rng.range(0.12f, 0.25f);
                const float hz = rng.range(170, 230);
                syl.push_back({t, len, hz, hz * rng.range(0.85f, 1.05f), rng.range(0.6f, 1.0f), kVowels[rng.below(6)],
                               kVowels[rng.below(6)]});
                t += len + rng.range(0.03f, 0.1f);
            }
        }
    }
    Buffer out = speakSyllables(rng, syl, 0.5f, 0.3f, 0.05f);
    if (variant == 3) {
        // A sniff first.
        Buffer sniff = bandpass(whiteNoise(rng, 0.25), 2800, 1.5f);
        applyEnvelope(sniff, [](float t) { return gate(t, 0, 0.22f, 0.12f, 0.03f); });
        Buffer withSniff;
        // Sets the sniff to 30 percent of the voice's peak, whatever that is. With a voice peak of
        // 0.8 and a sniff peak of 0.2 the gain is 1.2, which brings the sniff to 0.24. The lower
        // bound avoids dividing by zero if the sniff is silent.
        mixInto(withSniff, sniff, 0.0, 0.3f * peakOf(out) / std::max(peakOf(sniff), 1e-6f));
        // The voice starts 0.1 s after the 0.25 s sniff has ended.
        mixInto(withSniff, out, 0.35, 1.0f);
        out = withSniff;
    }
    return reverb(out, kRoom, 0.9);
}

Buffer cackle(Rng& rng) {
    std::vector<Syllable> syl;
    float t = 0, hz = 430;
    // Nine bursts that run down like a failing breath: they lengthen from 0.09 to 0.17 s, the gaps
    // widen, the level falls from 1.0 to 0.52 and the pitch from 430 to about 323 Hz.
    for (int i = 0; i < 9; ++i) {
        const float len = 0.09f + 0.01f * float(i);
        syl.push_back({t, len, hz, hz * 0.9f, 1.0f - 0.06f * float(i), 'e', i % 2 ? 'a' : '@'});
        t += len + 0.06f + 0.008f * float(i);
        hz *= 0.965f;
    }
    Buffer out = speakSyllables(rng, syl, 0.8f, 0.2f, 0.04f);
    // Wheezing in afterwards.
    Buffer wheeze = whisper(
        rng, 0.5, [](float) { return mixVowel(vowel('h'), vowel('i'), 0.5f); },
        [](float x) { return gate(x, 0, 0.5f, 0.3f, 0.1f); });
    normalize(wheeze, 0.3f * peakOf(out));
    // By now t is about 2.0 s and includes the gap after the last burst, so the wheeze never
    // covers the laugh.
    mixInto(out, wheeze, t + 0.05, 1.0f);
    return reverb(out, kHall, 1.5);
}

Buffer painShriek(Rng& rng) {
    // The second syllable begins where the first ends, with the same 650 Hz and the same vowel, so
    // pitch and mouth shape carry on through the joint while the loudness starts anew.
    const std::vector<Syllable> syl = {{0.0f, 0.25f, 420, 650, 1.0f, '@', 'a'},
                                       {0.25f, 0.75f, 650, 360, 1.0f, 'a', 'o'}};
    Buffer out = speakSyllables(rng, syl, 0.5f, 0.15f, 0.05f);
    softClip(out, 1.8f);
    return reverb(out, kHall, 1.5);
}

Buffer hum(Rng& rng) {
    // A slow lullaby in a minor key, hummed with a worn vibrato.
    static constexpr float kTune[][2] = {{62, 0.6f}, {65, 0.6f}, {69, 1.2f}, {67, 0.6f}, {65, 0.6f}, {64, 1.2f},
                                         {62, 0.6f}, {64, 0.6f}, {65, 0.6f}, {64, 0.6f}, {61, 1.2f}, {62, 1.6f}};
    std::vector<Syllable> syl;
    float t = 0;
    for (const auto& n : kTune) {
        // Sung an octave below the written notes: 62 becomes 50, about 147 Hz. Each note is off by
        // up to 1 percent, drawn afresh, so the mistuning doesn't build up.
        const float hz = midiHz(n[0] - 12) * rng.range(0.99f, 1.01f);
        syl.push_back({t, n[1] * 0.95f, hz, hz * 0.995f, 0.9f, 'm', 'm'});
        // The next note starts after the full length while the sung part takes 95 percent, which
        // leaves a small breath between notes and keeps the tune in time.
        t += n[1];
    }
    Buffer out = speakSyllables(rng, syl, 0.35f, 0.1f, 0.015f, 0.025f);
    // Sways the loudness between 0.7 and 1.0 at 5.2 Hz, the rate of the vibrato in speakSyllables,
    // so pitch and loudness move together.
    applyEnvelope(out, [](float x) { return 0.85f + 0.15f * std::sin(kTwoPi * 5.2f * x); });
    return reverb(out, kHall, 2.0);
}

Buffer smack(Rng& rng) {
    Buffer out;
    Buffer air = filterSweep(whiteNoise(rng, 0.25), Band::Band, glide(600, 2000, 0.2f), 1.5f);
    // The swing swells until 0.2 s and is cut at 0.22 s, exactly when the slap and the thud land.
    applyEnvelope(air, [](float t) { return smoothstep(0, 0.2f, t) * (t < 0.22f ? 1.0f : 0.0f); });
    mixInto(out, air, 0.0, 0.3f);
    Buffer slap = bandpass(whiteNoise(rng, 0.1), 1800, 0.7f);
    applyEnvelope(slap, [](float t) { return attackDecay(t, 0.0005f, 0.012f); });
    mixInto(out, slap, 0.22, 1.2f);
    mixInto(out, thud(100, 50, 0.07f, 0.4), 0.22, 0.9f);
    // Clipping the sum before the reverb welds swing, slap and thud into one blow and leaves the
    // room tail undistorted.
    softClip(out, 2.0f);
    return reverb(out, kRoom, 0.9);
}

} // namespace

// The four grunts share mutter and differ just in the variant number. Variant 3 is the one that
// draws random syllables and adds the sniff.
void addMorvaSounds(SoundList& out) {
    addSound(out, "morva_grunt_1", "Morva: a knowing, hummed 'mm-hm'", 0.85f, [](Rng& r) { return mutter(r, 0); });
    addSound(out, "morva_grunt_2", "Morva: a low, displeased growl", 0.85f, [](Rng& r) { return mutter(r, 1); });
    addSound(out, "morva_grunt_3", "Morva: a short wet chuckle", 0.85f, [](Rng& r) { return mutter(r, 2); });
    addSound(out, "morva_grunt_4", "Morva: a sniff and mumbled nonsense", 0.85f, [](Rng& r) { return mutter(r, 3); });
    addSound(out, "morva_laugh", "Morva's cackling laugh, ending in a wheeze", 0.9f, cackle);
    addSound(out, "morva_pain", "Morva hurt: a rising, cracking shriek", 0.95f, painShriek);
    addSound(out, "morva_hum", "Morva humming a slow minor lullaby to herself", 0.75f, hum);
    addSound(out, "morva_smack", "Morva's blow landing: swing and a heavy smack", 0.95f, smack);
}

} // namespace morva::assetgen
