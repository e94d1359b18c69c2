// The player's body: hits, heartbeat, breath, hiding under beds and in coffins.
#include "assetgen/SoundRecipes.h"

namespace morva::assetgen {

namespace {

// Shared voice for playerHit and playerHurt, returned dry and without a set level, so both callers
// normalize it. The pitch sinks to 72% of hz, from 150 to 108 Hz for the hit, while the mouth
// moves from one vowel to the other. The last 60% of the length is fade-out.
Buffer grunt(Rng& rng, float hz, double secs, char from, char to, float breath) {
    VoiceParams v;
    v.seconds = secs;
    const float len = float(secs);
    v.pitch = glide(hz, hz * 0.72f, len);
    v.amp = [=](float t) { return gate(t, 0, len, 0.02f, len * 0.6f); };
    v.breath = constant(breath);
    // The clamp keeps the vowel mix between 0 and 1 if the voice is sampled slightly past len.
    v.vowelAt = [=](float t) { return mixVowel(vowel(from), vowel(to), clamp01(t / len)); };
    v.jitter = 0.03f;
    v.fry = 0.1f;
    return voice(rng, v);
}

Buffer playerHit(Rng& rng) {
    Buffer out = thud(95, 50, 0.07f, 0.35);
    Buffer slap = bandpass(whiteNoise(rng, 0.1), 1300, 0.9f);
    applyEnvelope(slap, [](float t) { return attackDecay(t, 0.001f, 0.015f); });
    mixInto(out, slap, 0.0, 0.9f);
    Buffer g = grunt(rng, 150, 0.28, 'u', '@', 0.4f);
    normalize(g, 0.6f);
    // The grunt starts 30 ms after the blow, so it is heard as a reaction to it.
    mixInto(out, g, 0.03, 1.0f);
    return reverb(out, kRoom, 0.6);
}

// The gasp buffer is also the mix. The cry enters at 0.08 s, while the gasp is still sounding, and
// is normalized to twice its level so that it dominates.
Buffer playerHurt(Rng& rng) {
    Buffer gasp = whisper(
        rng, 0.25, [](float) { return vowel('h'); }, [](float t) { return attackDecay(t, 0.03f, 0.08f); });
    normalize(gasp, 0.4f);
    Buffer cry = grunt(rng, 230, 0.4, 'a', '@', 0.5f);
    normalize(cry, 0.8f);
    mixInto(gasp, cry, 0.08, 1.0f);
    return reverb(gasp, kRoom, 0.6);
}

// The loop is exactly beats * period long: 8 beats of 0.75 s make 6 s, at 80 a minute. Sounds are
// mixed circularly, so a tail that runs past the end continues at the start and the seam stays
// inaudible. dubDelay has to stay well below period, or the second sound runs into the next beat.
Buffer heartbeatLoop(Rng& rng, int beats, double period, double dubDelay) {
    Buffer loop = silence(beats * period);
    for (int i = 0; i < beats; ++i) {
        Buffer lub = thud(58, 38, 0.06f, 0.35);
        Buffer thump = lowpass(whiteNoise(rng, 0.1), 150);
        applyEnvelope(thump, [](float t) { return attackDecay(t, 0.01f, 0.03f); });
        mixInto(lub, thump, 0.0, 0.3f);
        Buffer dub = thud(72, 46, 0.045f, 0.3);
        // One random strength per beat scales both sounds, so the second stays at 70% of the first
        // while beats vary slightly.
        const float a = rng.range(0.9f, 1.0f);
        mixCircular(loop, lub, i * period, a);
        mixCircular(loop, dub, i * period + dubDelay, a * 0.7f);
    }
    // The filter has to be circular as well: an ordinary one would start from silence and leave a
    // step where the loop joins.
    return filterCircular(loop, Band::Low, 220);
}

// Returns one dry breath at the given level. The envelope is zero at both ends, so breaths can be
// placed next to each other without clicks.
Buffer breath(Rng& rng, bool inhale, double secs, float level) {
    const float len = float(secs);
    // Works on the fraction x of the breath. An inhale swells over the first 60% and closes in the
    // last 15%; an exhale opens within 15% and then sinks from 30% to the end. The whisper and the
    // hiss both use it, so they move as one breath.
    auto env = [=](float t) {
        const float x = t / len;
        return inhale ? smoothstep(0, 0.6f, x) * (1.0f - smoothstep(0.85f, 1.0f, x))
                      : smoothstep(0, 0.15f, x) * (1.0f - smoothstep(0.3f, 1.0f, x));
    };
    Buffer b = whisper(
        rng, secs,
        [=](float t) {
            return inhale ? mixVowel(vowel('h'), vowel('i'), 0.3f + 0.2f * t / len)
                          : mixVowel(vowel('h'), vowel('@'), 0.4f);
        },
        env);
    // Air through the nose and teeth.
    Buffer hiss = bandpass(whiteNoise(rng, secs), inhale ? 2600.0f : 1500.0f, 1.2f);
    applyEnvelope(hiss, env);
    mixInto(b, hiss, 0.0, inhale ? 0.5f : 0.3f);
    normalize(b, level);
    return b;
}

// Each breath takes at most 0.42 + 0.03 + 0.52 = 0.97 of a period, so even with the latest start
// it ends by the next nominal one. Raising these ranges would make breaths overlap noticeably.
Buffer breathingLoop(Rng& rng, int breaths, double period, float shake) {
    Buffer loop = silence(breaths * period);
    for (int i = 0; i < breaths; ++i) {
        // The start drifts by up to 3% of the period. For the first breath it can be negative,
        // down to -0.108 s with a period of 3.6, so the circular mix has to wrap backwards as well
        // as forwards.
        const double t = i * period + rng.range(-0.03f, 0.03f) * period;
        const double in = period * rng.range(0.36f, 0.42f), out = period * rng.range(0.45f, 0.52f);
        Buffer a = breath(rng, true, in, rng.range(0.7f, 0.9f));
        Buffer b = breath(rng, false, out, rng.range(0.8f, 1.0f));
        if (shake > 0) {
            // Trembling: the flow stutters.
            const float rate = rng.range(7.0f, 10.0f);
            // The factor swings between 1 - shake and 1, so a shake of 0.3 gives 0.7 to 1.0. Keep
            // shake at or below 1, or the factor turns negative and flips the signal.
            applyEnvelope(a, [=](float x) { return 1.0f - shake * (0.5f + 0.5f * std::sin(kTwoPi * rate * x)); });
            applyEnvelope(b,
                          [=](float x) { return 1.0f - shake * (0.5f + 0.5f * std::sin(kTwoPi * rate * 1.2f * x)); });
        }
        mixCircular(loop, a, t, 1.0f);
        mixCircular(loop, b, t + in + period * 0.03, 1.0f);
    }
    // A circular reverb carries the tail of the last breath over into the start of the loop.
    return reverbCircular(loop, kSmallRoom);
}

// Two friction layers, bright and dull, share one envelope and so read as a single movement of
// cloth. Fades scale with secs, and normalizing comes last so that level holds for the sum.
Buffer rustle(Rng& rng, double secs, float level) {
    const float len = float(secs);
    Buffer b = friction(rng, secs, 2800, 0.6f, 0.85f, [=](float t) { return gate(t, 0, len, len * 0.2f, len * 0.4f); });
    Buffer low =
        friction(rng, secs, 900, 0.8f, 0.85f, [=](float t) { return gate(t, 0, len, len * 0.2f, len * 0.4f); });
    mixInto(b, low, 0.0, 0.6f);
    normalize(b, level);
    return b;
}

// Returns the raw creak; its callers normalize it to suit their mix. lo is the rate at the start
// and hi the rate at the end, so lo may be the larger, as when crouching down.
Buffer boardCreak(Rng& rng, double secs, float lo, float hi, float body) {
    CreakParams c;
    c.seconds = secs;
    const float len = float(secs);
    c.rate = ramp(lo, hi, len);
    c.amp = [=](float t) { return gate(t, 0, len, len * 0.2f, len * 0.3f); };
    c.body = creakBody(rng, body, 0.03f);
    return creak(rng, c);
}

Buffer springs(Rng& rng, double secs, int squeaks) {
    Buffer out;
    for (int k = 0; k < squeaks; ++k) {
        CreakParams s;
        const float len = rng.range(0.12f, 0.25f);
        s.seconds = len;
        s.rate = ramp(rng.range(700, 900), rng.range(500, 800), len);
        s.amp = [=](float t) { return gate(t, 0, len, 0.03f, 0.06f); };
        s.jitter = 0.03f;
        s.body = bodyModes(rng, Material::Metal, rng.range(1800, 2600), 4, 0.01f);
        mixInto(out, creak(rng, s), rng.range(0.0f, float(secs) - len), rng.range(0.5f, 1.0f));
    }
    return out;
}

// The creak slows from 70 to 50 on the way down and quickens from 50 to 90 on the way up. The soft
// knock at 0.3 s, for the weight settling, belongs to the downward move.
Buffer crouch(Rng& rng, bool down) {
    Buffer out = rustle(rng, 0.35, 0.5f);
    Buffer c = boardCreak(rng, 0.3, down ? 70.0f : 50.0f, down ? 50.0f : 90.0f, 520);
    normalize(c, 0.4f);
    mixInto(out, c, 0.1, 1.0f);
    if (down) mixInto(out, lowpass(knock(rng, Material::Wood, 110, 0.2f, 0.05f, 4, 0.2f), 600), 0.3, 0.6f);
    return reverb(out, kRoom, 0.5);
}

Buffer bedSlide(Rng& rng, bool under) {
    Buffer out = springs(rng, 0.6, 2);
    normalize(out, 0.5f);
    Buffer frame = boardCreak(rng, 0.6, 60, 100, 450);
    normalize(frame, 0.5f);
    mixInto(out, frame, 0.05, 1.0f);
    // Body dragged over the floorboards.
    const float drag = 0.7f;
    Buffer slide = friction(rng, drag, 600, 0.8f, 0.8f, [=](float t) { return gate(t, 0, drag, 0.1f, 0.2f); });
    normalize(slide, 0.6f);
    // Going under, the springs come first and the drag starts at 0.3 s, ending at 1.0 s around the
    // final knock. Coming out, the body moves at once.
    mixInto(out, slide, under ? 0.3 : 0.0, 1.0f);
    mixInto(out, rustle(rng, 0.6, 0.4f), 0.2, 1.0f);
    if (under) mixInto(out, lowpass(knock(rng, Material::Wood, 100, 0.2f, 0.06f, 4, 0.2f), 600), 0.95, 0.5f);
    return reverb(out, kRoom, 0.7);
}

Buffer bedCreak(Rng& rng) {
    Buffer out = springs(rng, 0.8, 3);
    normalize(out, 0.6f);
    Buffer frame = boardCreak(rng, 0.7, 50, 90, 400);
    normalize(frame, 0.6f);
    mixInto(out, frame, 0.1, 1.0f);
    return reverb(out, kRoom, 0.7);
}

Buffer getOutOfBed(Rng& rng) {
    Buffer out = rustle(rng, 1.2, 0.5f);
    Buffer s = springs(rng, 1.0, 3);
    normalize(s, 0.45f);
    mixInto(out, s, 0.2, 1.0f);
    Buffer frame = boardCreak(rng, 0.8, 45, 85, 420);
    normalize(frame, 0.5f);
    mixInto(out, frame, 0.4, 1.0f);
    // The feet land at 1.2 and 1.45 s, just as the rustle, springs and frame creak run out. The
    // second step is slightly higher and quieter.
    mixInto(out, lowpass(knock(rng, Material::Wood, 120, 0.3f, 0.05f, 5, 0.2f), 900), 1.2, 0.6f);
    mixInto(out, lowpass(knock(rng, Material::Wood, 130, 0.3f, 0.05f, 5, 0.2f), 900), 1.45, 0.5f);
    return reverb(out, kRoom, 0.7);
}

// The scrape with its groan is built once and then placed according to direction, so both sounds
// share the same lid.
Buffer coffinLid(Rng& rng, bool closing) {
    const float len = 1.1f;
    Buffer scrape = friction(rng, len, 500, 1.0f, 0.9f, [=](float t) { return gate(t, 0, len, 0.15f, 0.2f); });
    normalize(scrape, 0.5f);
    Buffer groan = boardCreak(rng, len, 35, 55, 300);
    normalize(groan, 0.5f);
    mixInto(scrape, groan, 0.0, 1.0f);
    Buffer out;
    if (closing) {
        mixInto(out, scrape, 0.0, 1.0f);
        // The lid drops shut at len, the moment the 1.1 s scrape ends; the extra thud gives the
        // closing its weight.
        mixInto(out, knock(rng, Material::Wood, 85, 0.45f, 0.12f, 8, 0.2f), len, 1.3f);
        mixInto(out, thud(75, 40, 0.1f, 0.5), len, 0.8f);
    } else {
        mixInto(out, knock(rng, Material::Wood, 110, 0.4f, 0.06f, 6, 0.2f), 0.0, 0.6f);
        mixInto(out, scrape, 0.1, 1.0f);
        // The scrape starts at 0.1 s here and ends at 1.2 s, so len + 0.15 puts this knock 50 ms
        // after the lid stops sliding.
        mixInto(out, knock(rng, Material::Wood, 95, 0.4f, 0.1f, 7, 0.2f), len + 0.15, 0.8f);
    }
    return reverb(out, kHall, 1.3);
}

Buffer paintingHang(Rng& rng) {
    Buffer out = friction(rng, 0.2, 1100, 0.8f, 0.7f, [](float t) { return gate(t, 0, 0.2f, 0.03f, 0.05f); });
    normalize(out, 0.3f);
    mixInto(out, knock(rng, Material::Wood, 320, 0.6f, 0.05f, 6, 0.3f), 0.2, 1.0f);
    mixInto(out, knock(rng, Material::Wood, 260, 0.5f, 0.04f, 6, 0.3f), 0.32, 0.6f);
    return reverb(out, kRoom, 0.7);
}

} // namespace

// addLoop is for recipes whose ends join, which here means those built with circular mixing; a
// recipe with an ordinary reverb tail belongs in addSound. The lambdas fix the extra arguments, so
// one function serves both directions of a move or both speeds of a loop.
void addPlayerSounds(SoundList& out) {
    addSound(out, "player_hit", "The player struck: a blow and a grunt", 0.9f, playerHit);
    addSound(out, "player_hurt", "The player hurt (bitten, trapped): gasp and cry", 0.85f, playerHurt);
    addLoop(out, "heartbeat", "Heartbeat, steady (80 a minute), seamless", 0.8f,
            [](Rng& r) { return heartbeatLoop(r, 8, 0.75, 0.26); });
    addLoop(out, "heartbeat_fast", "Heartbeat racing (120 a minute), seamless", 0.85f,
            [](Rng& r) { return heartbeatLoop(r, 8, 0.5, 0.19); });
    addLoop(out, "breathing", "Slow nervous breathing, seamless", 0.6f,
            [](Rng& r) { return breathingLoop(r, 2, 3.6, 0.0f); });
    addLoop(out, "breathing_fast", "Fast, shaky breathing while hiding or running, seamless", 0.65f,
            [](Rng& r) { return breathingLoop(r, 5, 1.2, 0.3f); });
    addSound(out, "crouch", "Crouching down: clothes rustle, a board creaks", 0.6f,
             [](Rng& r) { return crouch(r, true); });
    addSound(out, "stand_up", "Standing up again: rustle and creak", 0.6f, [](Rng& r) { return crouch(r, false); });
    addSound(out, "bed_under", "Sliding under a bed: springs, frame creak, body dragging", 0.7f,
             [](Rng& r) { return bedSlide(r, true); });
    addSound(out, "bed_out", "Crawling out from under a bed", 0.7f, [](Rng& r) { return bedSlide(r, false); });
    addSound(out, "bed_creak", "An old bed creaking: springs and frame", 0.7f, bedCreak);
    addSound(out, "bed_get_up", "Getting out of bed in the morning: covers, springs, feet on the floor", 0.65f,
             getOutOfBed);
    addSound(out, "coffin_lid_close", "Climbing into a coffin: the lid dragged shut with a thump", 0.8f,
             [](Rng& r) { return coffinLid(r, true); });
    addSound(out, "coffin_lid_open", "Pushing a coffin lid open and climbing out", 0.8f,
             [](Rng& r) { return coffinLid(r, false); });
    addSound(out, "painting_hang", "A piece of the painting hung back on the wall", 0.7f, paintingHang);
}

} // namespace morva::assetgen
