// Music beds, all seamless loops: every note that rings past the end
// continues at the start, sustained tones complete whole cycles.
#include "assetgen/SoundRecipes.h"

namespace morva::assetgen {

namespace {

// Beats turn into seconds when the caller multiplies them by its own beat length, so one list can
// be played at another tempo.
struct Note {
    float beat; // start, in beats
    float midi;
    float beats; // length, in beats
};

// Continuous detuned saws, filtered; periodic in the loop.
Buffer drone(Rng& rng, double loop, const std::vector<float>& notes, float cutoff, float detuneCents) {
    Buffer sum = silence(loop);
    for (float n : notes)
        for (int v = -1; v <= 1; ++v) {
            // Three copies per note, one in tune and one on either side. loopHz comes after the
            // detuning so that the final frequency fits the loop. The other way round, the detuned
            // copies would jump at the seam.
            const float hz = loopHz(midiHz(n) * std::pow(2.0f, float(v) * detuneCents / 1200.0f), loop);
            Buffer o = oscillator(loop, Wave::Saw, constant(hz), rng.uniform());
            // Weighted by the total number of oscillators, so two notes give six at one sixth each
            // and added notes don't raise the level.
            mixInto(sum, o, 0.0, 1.0f / float(notes.size() * 3));
        }
    // The cutoff makes one full sine swing per loop, between 0.4 and 1.0 of the given value, so it
    // is back where it began at the seam. A cutoff of 500 moves between 200 and 500 Hz.
    const Curve sweep = [=](float t) { return cutoff * (0.7f + 0.3f * std::sin(kTwoPi * t / float(loop))); };
    return filterSweepCircular(sum, Band::Low, sweep, 0.9f);
}

// Adds to the given buffer with small human errors: up to 10 ms early or late and 85 to 100
// percent of the velocity. A note on beat 0 can therefore get a slightly negative start, which has
// to wrap to the end of the loop.
void pianoLine(Buffer& loop, const std::vector<Note>& notes, double beat, float velocity, float detune, Rng& rng) {
    for (const Note& n : notes)
        pianoNote(loop, n.beat * beat + rng.range(-0.01f, 0.01f), midiHz(n.midi), velocity * rng.range(0.85f, 1.0f),
                  float(n.beats * beat), true, detune);
}

Buffer menuMusic(Rng& rng) {
    // With a beat of one second, beats and seconds are the same number here. The melody's last
    // note runs from beat 28 to 32 and so fills the loop exactly.
    const double beat = 1.0, loop = 32.0;
    Buffer mix = drone(rng, loop, {38, 45}, 500, 8);
    normalize(mix, 0.25f);
    Buffer piano = silence(loop);
    const std::vector<Note> melody = {{0, 69, 2},  {2, 65, 1},  {3, 64, 1},  {4, 62, 4},  {8, 65, 1},  {9, 67, 1},
                                      {10, 69, 2}, {12, 70, 3}, {15, 69, 1}, {16, 67, 2}, {18, 70, 1}, {19, 69, 1},
                                      {20, 67, 2}, {22, 65, 2}, {24, 64, 2}, {26, 61, 1}, {27, 64, 1}, {28, 57, 4}};
    pianoLine(piano, melody, beat, 0.6f, 5.0f, rng);
    // Left hand: slow rolled chords, two bars each.
    const float chords[4][3] = {{50, 53, 57}, {46, 50, 53}, {43, 46, 50}, {45, 49, 52}};
    // Each chord lasts 8 s, and its notes enter 0.12 s apart. The four are D minor, B flat, G
    // minor and A major, and the last leads back to the first when the loop repeats.
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 3; ++k) pianoNote(piano, c * 8.0 + k * 0.12, midiHz(chords[c][k]), 0.35f, 7.5f, true, 6.0f);
    for (int c = 0; c < 4; ++c) pianoNote(piano, c * 8.0, midiHz(chords[c][0] - 12), 0.45f, 7.8f, true, 4.0f);
    // Melody, chords and bass are normalized as one piano, so their balance rests on the
    // velocities above.
    normalize(piano, 0.8f);
    mixInto(mix, piano, 0.0, 1.0f);
    return reverbCircular(mix, kVast);
}

Buffer houseMusic(Rng& rng) {
    const double loop = 30.0;
    Buffer mix = drone(rng, loop, {26, 33}, 300, 10);
    normalize(mix, 0.35f);
    // Slow string swells on clashing notes.
    const std::vector<std::vector<float>> swells = {{50, 51}, {57, 58}, {53, 56}};
    // Three 9 s swells start at 1, 11 and 21 s, so the gaps are equal, including the one across
    // the seam.
    for (std::size_t i = 0; i < swells.size(); ++i) {
        Buffer s;
        for (float n : swells[i]) mixInto(s, sawNote(rng, midiHz(n), 9.0, 4.0f, 4.0f, 1200, 4, 14.0f, 4.5f), 0.0, 0.5f);
        normalize(s, 0.25f);
        mixCircular(mix, s, i * 10.0 + 1.0, 1.0f);
    }
    // Stray notes from a piano somewhere in the house.
    static constexpr float kNotes[] = {74, 76, 77, 81, 82, 85, 86};
    Buffer piano = silence(loop);
    // The notes may fall anywhere in the 30 s, even right at the end, because the piano call wraps
    // what rings on. The pick from the scale uses 7, the size of the table.
    for (int i = 0; i < 9; ++i)
        pianoNote(piano, rng.range(0.0f, float(loop)), midiHz(kNotes[rng.below(7)]), rng.range(0.3f, 0.6f), 2.0f, true,
                  8.0f);
    normalize(piano, 0.3f);
    mixInto(mix, piano, 0.0, 1.0f);
    Buffer bells = silence(loop);
    bellStrike(bells, 7.0, 110.0f, 0.2f, 2.0f, true);
    // The strokes lie 15 s apart, half the loop, so the bell stays evenly spaced on repeat. The
    // second is a semitone lower and softer.
    bellStrike(bells, 22.0, 103.8f, 0.15f, 2.0f, true);
    mixInto(mix, bells, 0.0, 1.0f);
    return reverbCircular(mix, kVast);
}

Buffer chaseMusic(Rng& rng) {
    const double bpm = 144, beat = 60.0 / bpm;
    // Keep this a multiple of four. The bass phrase and the drum roll repeat every four bars, and
    // the string swells below assume three such phrases, or 48 beats.
    const int bars = 12;
    const double loop = bars * 4 * beat; // 20 s
    Buffer mix = silence(loop);
    // Driving eighths in the low strings.
    const int phrase[4][8] = {{38, 38, 50, 38, 39, 38, 50, 38},
                              {38, 38, 50, 38, 39, 38, 50, 38},
                              {36, 36, 48, 36, 37, 36, 48, 36},
                              {39, 39, 51, 39, 38, 38, 50, 37}};
    Buffer low = silence(loop);
    for (int bar = 0; bar < bars; ++bar)
        for (int e = 0; e < 8; ++e) {
            const float hz = midiHz(float(phrase[bar % 4][e]));
            // A note lasts 0.45 of a beat, 0.1875 s, while eighths come every 0.208 s, so the line
            // stays detached and the notes don't blur.
            Buffer n = sawNote(rng, hz, beat * 0.45, 0.004f, 0.06f, 1100, 3, 10.0f);
            Buffer sub = oscillator(beat * 0.45, Wave::Sine, constant(hz * 0.5f));
            // Uses the saw note's attack and release times, so the sine an octave below sounds as
            // part of the same note.
            applyEnvelope(sub, [=](float t) { return gate(t, 0, float(beat * 0.45), 0.004f, 0.06f); });
            mixInto(n, sub, 0.0, 0.6f);
            mixCircular(low, n, (bar * 8 + e) * beat * 0.5, e % 2 ? 0.75f : 1.0f);
        }
    normalize(low, 0.55f);
    mixInto(mix, low, 0.0, 1.0f);
    // Drums: low hits on one and three, a roll into every fourth bar.
    Buffer drums = silence(loop);
    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * 4 * beat;
        mixCircular(drums, drumHit(rng, 150, 52, 0.2f, 0.7f), t0, 1.0f);
        mixCircular(drums, drumHit(rng, 150, 55, 0.18f, 0.6f), t0 + 2 * beat, 0.8f);
        mixCircular(drums, drumHit(rng, 200, 80, 0.1f, 0.5f), t0 + 3.5 * beat, 0.5f);
        // The roll fills the last beat of bars 4, 8 and 12 with four sixteenths that grow from 0.4
        // to 0.85 and lead into the next phrase, or over the seam into the first.
        if (bar % 4 == 3)
            for (int k = 0; k < 4; ++k)
                mixCircular(drums, drumHit(rng, 220, 90, 0.08f, 0.6f), t0 + (3.0 + k * 0.25) * beat, 0.4f + 0.15f * k);
        if (bar % 2 == 0) {
            Buffer clang = knock(rng, Material::Metal, 310, 0.8f, 1.2f, 8, 0.1f);
            normalize(clang, 0.25f);
            mixCircular(drums, clang, t0, 1.0f);
        }
    }
    normalize(drums, 0.7f);
    mixInto(mix, drums, 0.0, 1.0f);
    // High tremolo cluster swelling over each phrase.
    Buffer strings = silence(loop);
    for (int p = 0; p < 3; ++p) {
        Buffer s;
        for (float n : {74.0f, 75.0f, 81.0f})
            mixInto(s, sawNote(rng, midiHz(n), 16 * beat, float(12 * beat), float(2 * beat), 3500, 3, 12.0f, 6.0f), 0.0,
                    0.33f);
        const double start = p * 16 * beat;
        // The phase counts from the start of the loop, so the tremolo runs on unbroken from phrase
        // to phrase. At 12 Hz it completes 240 cycles in 20 s and also meets itself at the seam.
        applyEnvelope(s, [=](float t) { return 0.55f + 0.45f * std::sin(kTwoPi * 12.0f * (t + float(start))); });
        mixCircular(strings, s, start, 1.0f);
    }
    normalize(strings, 0.25f);
    mixInto(mix, strings, 0.0, 1.0f);
    // A riser through the last two bars pulls back to the top.
    const double riseLen = 8 * beat;
    Buffer riser = filterSweep(whiteNoise(rng, riseLen), Band::Band, glide(300, 5000, float(riseLen)), 3.0f);
    // Squared, the riser is at a quarter of its level halfway and full at the last sample. It then
    // stops dead as the loop starts again.
    applyEnvelope(riser, [=](float t) { return std::pow(clamp01(t / float(riseLen)), 2.0f); });
    normalize(riser, 0.2f);
    mixCircular(mix, riser, loop - riseLen, 1.0f);
    // A copy, so the changed wetness applies to this bed alone and the shared hall stays as it is
    // for the others.
    Room room = kHall;
    room.wet = 0.18f;
    return reverbCircular(mix, room);
}

Buffer nightmareMusic(Rng& rng) {
    const double loop = 32.0;
    Buffer mix = silence(loop);
    // Two low tones beating against each other, and a tritone above.
    for (float hz : {55.0f, 56.5f, 77.8f}) {
        Buffer s = oscillator(loop, Wave::Sine, constant(loopHz(hz, loop)), rng.uniform());
        // Picks out the 77.8 Hz tone, the tritone above 55 Hz, and sets it lower. The other two
        // differ by 1.5 Hz, which gives a slow throb.
        mixInto(mix, s, 0.0, hz > 70 ? 0.3f : 0.5f);
    }
    Buffer grit = drone(rng, loop, {33, 39}, 250, 25);
    normalize(grit, 0.4f);
    mixInto(mix, grit, 0.0, 1.0f);
    // Clipped while the mix holds just the drones, then set to a fixed level. What is added later
    // stays free of this distortion.
    softClip(mix, 1.8f);
    normalize(mix, 0.35f);
    // Reversed piano swells that cut off on the beat.
    for (double at : {8.0, 24.0}) {
        // Exactly as long as the lead-in subtracted below, so the reversed chord swells and stops
        // at 8 and 24 s. The notes are played without wrapping here: a tail folded back to the
        // front would be heard at the wrong end after the reversal.
        Buffer chord = silence(4.0);
        for (float n : {50.0f, 56.0f, 61.0f}) pianoNote(chord, 0.0, midiHz(n), 0.7f, 4.0f, false, 10.0f);
        reverse(chord);
        normalize(chord, 0.35f);
        mixCircular(mix, chord, at - 4.0, 1.0f);
    }
    // Bowed metal.
    for (double at : {4.0, 18.5}) {
        CreakParams bow;
        bow.seconds = 3.0;
        bow.rate = glide(rng.range(150, 200), rng.range(110, 140), 3.0f);
        bow.amp = [](float t) { return gate(t, 0, 3.0f, 1.0f, 1.5f); };
        bow.jitter = 0.02f;
        bow.body = bodyModes(rng, Material::Metal, rng.range(500, 800), 8, 0.5f);
        Buffer b = creak(rng, bow);
        normalize(b, 0.2f);
        mixCircular(mix, b, at, 1.0f);
    }
    // A warped music box, two slightly different copies.
    static constexpr float kTune[] = {74, 77, 81, 79, 77, 76, 74, 73};
    Buffer box = silence(loop);
    // The notes are 1.3333 s apart, like the pulses below, but start at 2.0 s, so they fall midway
    // between pulses. The copies sound 20 ms apart, about 53 and 26 cents flat, and rub against
    // each other.
    for (int i = 0; i < 8; ++i)
        for (int copy = 0; copy < 2; ++copy)
            musicBoxNote(box, 2.0 + i * 1.3333 + copy * 0.02, midiHz(kTune[i]) * (copy ? 0.985f : 0.97f), 0.5f, true);
    normalize(box, 0.2f);
    mixInto(mix, box, 0.0, 1.0f);
    // Slow heavy pulses, 45 a minute.
    for (int i = 0; i < 24; ++i) mixCircular(mix, thud(60, 35, 0.2f, 0.9), i * (loop / 24), 0.35f);
    Buffer w = whisper(
        rng, 3.0, [](float t) { return mixVowel(vowel('h'), vowel('o'), 0.5f + 0.5f * std::sin(t * 5.0f)); },
        [](float t) { return gate(t, 0, 3.0f, 1.0f, 1.5f); });
    normalize(w, 0.12f);
    mixCircular(mix, w, 13.0, 1.0f);
    return reverbCircular(mix, kVast);
}

Buffer endMusic(Rng& rng) {
    const double beat = 1.0, loop = 32.0;
    Buffer piano = silence(loop);
    const float chords[8][3] = {{38, 45, 53}, {34, 41, 50}, {41, 48, 57}, {36, 43, 52},
                                {43, 50, 58}, {38, 45, 53}, {45, 52, 61}, {45, 52, 57}};
    // Arpeggiated left hand in eighths: root, fifth, tenth, fifth.
    for (int bar = 0; bar < 8; ++bar)
        for (int e = 0; e < 8; ++e) {
            // Indices into the chord row of the bar. In the last bar the third entry is an octave
            // above the root, not a tenth, so the loop ends on an open sound without a third.
            const int pick[8] = {0, 1, 2, 1, 0, 1, 2, 1};
            const float n = chords[bar][pick[e]];
            // Notes are held for 0.9 s but start every 0.5 s, so they overlap as if pedalled. The
            // first of each bar is stressed.
            pianoNote(piano, bar * 4.0 + e * 0.5, midiHz(n), e == 0 ? 0.45f : 0.3f, 0.9f, true, 3.0f);
        }
    const std::vector<Note> melody = {{0, 74, 2},  {2, 72, 1},  {3, 69, 1},  {4, 70, 3},  {7, 69, 1},  {8, 69, 2},
                                      {10, 67, 1}, {11, 65, 1}, {12, 67, 4}, {16, 70, 2}, {18, 69, 1}, {19, 67, 1},
                                      {20, 65, 2}, {22, 64, 1}, {23, 62, 1}, {24, 64, 2}, {26, 73, 2}, {28, 69, 4}};
    pianoLine(piano, melody, beat, 0.6f, 3.0f, rng);
    normalize(piano, 0.8f);
    Buffer mix = drone(rng, loop, {38, 45, 50}, 700, 6);
    normalize(mix, 0.15f);
    mixInto(mix, piano, 0.0, 1.0f);
    return reverbCircular(mix, kHall);
}

Buffer teddyMusic(Rng& rng) {
    // At 90 bpm a beat is two thirds of a second, and the 36 beats match the twelve entries of the
    // bass table at three beats each.
    const double bpm = 90, beat = 60.0 / bpm;
    const double loop = 36 * beat; // twelve bars of three: 24 s
    const std::vector<Note> melody = {{0, 81, 1},  {1, 77, 1},  {2, 74, 1},  {3, 76, 2},  {5, 77, 1},  {6, 79, 1},
                                      {7, 76, 1},  {8, 73, 1},  {9, 74, 3},  {12, 81, 1}, {13, 82, 1}, {14, 81, 1},
                                      {15, 79, 1}, {16, 77, 1}, {17, 76, 1}, {18, 77, 1}, {19, 74, 1}, {20, 76, 1},
                                      {21, 69, 3}, {24, 74, 1}, {25, 77, 1}, {26, 81, 1}, {27, 82, 2}, {29, 81, 1},
                                      {30, 79, 1}, {31, 76, 1}, {32, 73, 1}, {33, 74, 3}};
    static constexpr float kBass[12] = {62, 62, 57, 62, 65, 55, 55, 57, 62, 58, 57, 62};
    Buffer box = silence(loop);
    for (const Note& n : melody) {
        // The random shift is drawn once and shared by both combs, so their 6 ms spacing stays
        // constant. The second comb is about 10 cents sharp.
        const double t = n.beat * beat + rng.range(-0.01f, 0.01f);
        musicBoxNote(box, t, midiHz(n.midi), 0.6f, true);
        // A second comb, a little out of tune with the first.
        musicBoxNote(box, t + 0.006, midiHz(n.midi) * 1.006f, 0.25f, true);
    }
    // A waltz bass: the root on the first beat, then the fifth and the octave at half the
    // strength.
    for (int bar = 0; bar < 12; ++bar) {
        musicBoxNote(box, bar * 3 * beat, midiHz(kBass[bar]), 0.45f, true);
        musicBoxNote(box, (bar * 3 + 1) * beat, midiHz(kBass[bar] + 7), 0.22f, true);
        musicBoxNote(box, (bar * 3 + 2) * beat, midiHz(kBass[bar] + 12), 0.22f, true);
    }
    // The mechanism ticking under it.
    GrainParams gears;
    // A little shorter than the loop, so the ticking ends just before the seam.
    gears.seconds = loop - 0.1;
    gears.density = constant(14);
    gears.lowHz = 2500;
    gears.highHz = 5000;
    gears.ring = 0.004f;
    Buffer g = grains(rng, gears);
    // The box has not been normalized, so the gears are set to 5 percent of its actual peak and
    // stay under the tune whatever its level.
    normalize(g, 0.05f * peakOf(box));
    mixCircular(box, g, 0.0, 1.0f);
    return reverbCircular(box, kHall);
}

} // namespace

// These recipes return exactly one loop each and finish with a circular reverb, as addLoop needs.
// The seconds quoted in the descriptions repeat the loop constants in the recipes, so change both
// together.
void addMusic(SoundList& out) {
    addLoop(out, "music_menu", "Main menu: a slow, out-of-tune piano in D minor over a dark drone (32 s)", 0.7f,
            menuMusic);
    addLoop(out, "music_house",
            "In the house: low drone, clashing string swells, stray piano notes, distant bells (30 s)", 0.6f,
            houseMusic);
    addLoop(out, "music_chase", "Chase: driving low strings, drums and a tremolo cluster at 144 bpm (20 s)", 0.8f,
            chaseMusic);
    addLoop(out, "music_nightmare", "Nightmare: beating drones, reversed piano, bowed metal, a warped music box (32 s)",
            0.7f, nightmareMusic);
    addLoop(out, "music_end", "Ending: a sad arpeggiated piano with a soft pad (32 s)", 0.7f, endMusic);
    addLoop(out, "music_teddy", "The teddy's music box lullaby, slightly out of tune (24 s)", 0.65f, teddyMusic);
}

} // namespace morva::assetgen
