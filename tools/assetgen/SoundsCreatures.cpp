// The other inhabitants: spider, crow, rats, bats, apparitions, the follower.
#include "assetgen/SoundRecipes.h"

namespace morva::assetgen {

namespace {

// Frequency modulation with two running phases, counted in cycles. The modulator runs at carrier
// times ratio, so the timbre follows a gliding pitch, and index is the phase swing in radians.
// Summing the phases sample by sample avoids clicks when the pitch curve moves.
Buffer fmTone(double secs, const Curve& carrierHz, float ratio, const Curve& index) {
    Buffer b(samplesFor(secs));
    double pc = 0, pm = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = timeAt(i);
        const double fc = carrierHz(t);
        pm += fc * ratio / kRate;
        const double mod = index(t) * std::sin(2.0 * std::numbers::pi * pm);
        pc += fc / kRate;
        b[i] = float(std::sin(2.0 * std::numbers::pi * pc + mod));
    }
    return b;
}

Buffer spiderHiss(Rng& rng) {
    const float len = 1.1f;
    Buffer hiss = bandpass(whiteNoise(rng, len), 4500, 1.5f);
    mixInto(hiss, highpass(whiteNoise(rng, len), 6000), 0.0, 0.4f);
    applyEnvelope(hiss, [=](float t) {
        // Taking the absolute value doubles 14 Hz to 28 pulses a second, and the 0.45 floor keeps
        // the hiss from breaking up into separate bursts.
        return gate(t, 0, len, 0.05f, 0.3f) * (0.45f + 0.55f * std::abs(std::sin(kTwoPi * 14.0f * t)));
    });
    GrainParams chitter;
    chitter.seconds = len;
    // About 66 grains over the 1.1 s hiss.
    chitter.density = constant(60);
    chitter.lowHz = 2500;
    chitter.highHz = 7000;
    chitter.ring = 0.003f;
    mixInto(hiss, grains(rng, chitter), 0.0, 0.4f);
    return reverb(hiss, kRoom, 0.8);
}

Buffer spiderAttack(Rng& rng) {
    const float len = 0.8f;
    // The index swings between 1 and 7 nine times a second, which makes the screech flicker
    // between nearly pure and harsh. A ratio of 1.41 puts the sidebands off the harmonics, so it
    // sounds unpitched.
    Buffer screech =
        fmTone(len, glide(1800, 2600, 0.3f), 1.41f, [](float t) { return 4.0f + 3.0f * std::sin(kTwoPi * 9.0f * t); });
    applyEnvelope(screech, [=](float t) { return gate(t, 0, len, 0.02f, 0.4f); });
    // This hiss comes with its room tail already on it. It is then clipped and sent through the
    // room again together with the screech, so changes to spiderHiss are heard here too.
    Buffer out = spiderHiss(rng);
    normalize(out, 0.6f);
    mixInto(out, screech, 0.0, 0.7f);
    softClip(out, 2.0f);
    return reverb(out, kRoom, 0.8);
}

Buffer spiderDie(Rng& rng) {
    const float len = 1.3f;
    // The glide is exponential, so halfway through the pitch is the geometric mean, about 748 Hz.
    // With a ratio just off 1 the sidebands land close beside the harmonics and beat against them.
    Buffer squeal =
        fmTone(len, glide(1600, 350, len), 1.01f, [](float t) { return 2.0f + std::sin(kTwoPi * 13.0f * t); });
    applyEnvelope(squeal,
                  [=](float t) { return gate(t, 0, len, 0.02f, 0.6f) * (0.7f + 0.3f * std::sin(kTwoPi * 11.0f * t)); });
    Buffer out = squeal;
    Buffer gurgle = bandpass(whiteNoise(rng, len), 500, 3.0f);
    // The gurgle opens at 0.3 s, under the falling squeal, and its gain swings down to zero 17
    // times a second.
    applyEnvelope(
        gurgle, [=](float t) { return gate(t, 0.3f, len, 0.1f, 0.4f) * (0.5f + 0.5f * std::sin(kTwoPi * 17.0f * t)); });
    mixInto(out, gurgle, 0.0, 0.6f);
    GrainParams twitch;
    // Starting at 0.2 s and lasting 1.9 s, the twitching runs about 0.8 s past the squeal, so the
    // legs go on after the voice has stopped.
    twitch.seconds = len + 0.6;
    twitch.density = [](float t) { return 60.0f * std::exp(-t / 0.6f); };
    twitch.lowHz = 2500;
    twitch.highHz = 7000;
    twitch.ring = 0.003f;
    mixInto(out, grains(rng, twitch), 0.2, 0.5f);
    return reverb(out, kRoom, 1.0);
}

// Leg noise comes in bursts at gaitHz. The fadeAway argument is the share of density lost by the
// end: 0.8 leaves a fifth, as if the animal ran off. The result is dry, and secs must be above
// zero.
Buffer skitter(Rng& rng, double secs, float gaitHz, float density, float fadeAway) {
    const float len = float(secs);
    GrainParams legs;
    legs.seconds = secs;
    legs.density = [=](float t) {
        // Cubing the raised sine leaves clear gaps between bursts. It averages 0.31, so a density
        // of 900 means about 280 grains a second before the fade.
        return density * std::pow(0.5f + 0.5f * std::sin(kTwoPi * gaitHz * t), 3.0f) * (1.0f - fadeAway * t / len) *
               gate(t, 0, len, 0.05f, 0.1f);
    };
    legs.lowHz = 2500;
    legs.highHz = 8000;
    legs.ring = 0.002f;
    Buffer out = grains(rng, legs);
    // The copy keeps the same density curve, so the noise grains burst in time with the ringing
    // ones although the single grains fall elsewhere.
    GrainParams scratch = legs;
    scratch.ring = 0;
    scratch.grainSeconds = 0.003f;
    mixInto(out, grains(rng, scratch), 0.0, 0.5f);
    return out;
}

Buffer caw(Rng& rng, float hz, double secs) {
    VoiceParams v;
    v.seconds = secs;
    const float len = float(secs);
    // The call arches up and falls overall by 15%: from 550 Hz it passes about 570 Hz midway and
    // ends near 468 Hz.
    v.pitch = [=](float t) { return hz * (1.0f + 0.12f * std::sin(kPi * t / len)) * (1.0f - 0.15f * t / len); };
    v.amp = [=](float t) { return gate(t, 0, len, 0.02f, 0.1f); };
    v.breath = constant(0.5f);
    v.vowelAt = [](float) {
        // The formants stay fixed for the whole call and sit well above the pitch; movement comes
        // from the pitch curve, with heavy jitter and fry for the rasp.
        return Vowel{{{1150, 250, 1.0f}, {2000, 300, 0.8f}, {3200, 400, 0.4f}, {4200, 500, 0.2f}}};
    };
    v.jitter = 0.08f;
    v.shimmer = 0.4f;
    v.fry = 0.25f;
    return voice(rng, v);
}

Buffer crowCall(Rng& rng, int calls) {
    Buffer out;
    double t = 0;
    // One base pitch is drawn for the whole series and calls stray from it by at most 5%, so they
    // sound like the same bird.
    const float hz = rng.range(480, 620);
    for (int i = 0; i < calls; ++i) {
        mixInto(out, caw(rng, hz * rng.range(0.95f, 1.05f), rng.range(0.28f, 0.38f)), t, rng.range(0.8f, 1.0f));
        // The shortest step, 0.45 s, exceeds the longest call, 0.38 s, so calls do not overlap.
        t += rng.range(0.45f, 0.6f);
    }
    softClip(out, 1.5f);
    return reverb(out, kOutside, 1.2);
}

Buffer wingFlaps(Rng& rng, double secs, float flapHz, float lowHz, float highHz) {
    const float len = float(secs);
    // The geometric mean centres the band evenly by ear between the limits: 300 and 1500 Hz give
    // about 671 Hz.
    Buffer air = bandpass(whiteNoise(rng, secs), std::sqrt(lowHz * highHz), 0.8f);
    mixInto(air, lowpass(whiteNoise(rng, secs), lowHz), 0.0, 0.6f);
    // A random starting phase means the sound can begin partway through a beat.
    double phase = rng.uniform();
    for (std::size_t i = 0; i < air.size(); ++i) {
        const float t = timeAt(i);
        // The flap rate drifts by up to 10% either way, which the running phase absorbs without a
        // jump.
        phase += flapHz * (1.0f + 0.1f * std::sin(kTwoPi * 0.7f * t)) / kRate;
        const float p = float(phase - std::floor(phase));
        // Here p is the position within one flap, from 0 to 1. Air rushes at the start and is down
        // to about 1% halfway through, leaving near silence before the next beat.
        air[i] *= std::exp(-p * 9.0f) * gate(t, 0, len, 0.05f, len * 0.4f);
    }
    return air;
}

Buffer crowFlyOff(Rng& rng) {
    Buffer out = wingFlaps(rng, 1.4, 7.0f, 300, 1500);
    normalize(out, 0.8f);
    // The two calls arrive with their outdoor reverb on them, and the final reverb covers wings
    // and calls together. Both are normalized first so that the balance does not hang on random
    // levels.
    Buffer c = crowCall(rng, 2);
    normalize(c, 0.9f);
    mixInto(out, c, 0.1, 1.0f);
    return reverb(out, kOutside, 0.8);
}

Buffer squeak(Rng& rng, double secs) {
    const float len = float(secs), base = rng.range(3000, 4500);
    // The modulator is slow, about 28 Hz for a 3750 Hz carrier, so it is heard as a rapid warble
    // and not as a new tone colour. Index times ratio gives the relative pitch swing: 20 to 40
    // times 0.0075 is 15 to 30%.
    Buffer s = fmTone(
        secs, [=](float t) { return base * (1.0f + 0.25f * std::sin(kPi * t / len)); }, 0.0075f,
        constant(rng.range(20.0f, 40.0f)));
    applyEnvelope(s, [=](float t) { return gate(t, 0, len, 0.01f, len * 0.5f); });
    return s;
}

Buffer ratSqueaks(Rng& rng) {
    Buffer out;
    double t = 0;
    // Two to four squeaks. A step can be shorter than a squeak, so neighbours may run into one
    // another.
    const int n = 2 + rng.below(3);
    for (int i = 0; i < n; ++i) {
        mixInto(out, squeak(rng, rng.range(0.05f, 0.15f)), t, rng.range(0.6f, 1.0f));
        t += rng.range(0.1f, 0.25f);
    }
    return reverb(out, kRoom, 0.6);
}

Buffer batFlutter(Rng& rng) {
    Buffer out = wingFlaps(rng, 1.6, 12.0f, 400, 1200);
    normalize(out, 0.8f);
    for (int i = 0; i < 6; ++i) {
        const float f = rng.range(6000, 8500), len = rng.range(0.01f, 0.025f);
        // The chirp drops to 0.7 of its start, for example 7000 to 4900 Hz, during len. The extra
        // 10 ms of buffer lies after the envelope has closed.
        Buffer chirp = oscillator(len + 0.01, Wave::Sine, glide(f, f * 0.7f, len));
        applyEnvelope(chirp, [=](float t) { return gate(t, 0, len, 0.002f, len * 0.5f); });
        mixInto(out, chirp, rng.range(0.1f, 1.3f), 0.25f);
    }
    return reverb(out, kRoom, 0.8);
}

Buffer whispers(Rng& rng) {
    const float len = 3.6f;
    Buffer out = silence(len);
    static constexpr char kVowels[] = {'a', 'e', 'i', 'o', 'u', '@', 'h'};
    for (int voiceIndex = 0; voiceIndex < 3; ++voiceIndex) {
        // Syllables that never make a word.
        std::vector<char> seq;
        for (int i = 0; i < 12; ++i) seq.push_back(kVowels[rng.below(7)]);
        const float rate = rng.range(3.0f, 4.5f), start = rng.range(0.0f, 0.6f);
        // A syllable lasts one unit of pos. Its vowel holds for the first 60% and then slides into
        // the next: at pos 2.8 it is halfway from the third vowel to the fourth. The modulo wraps
        // the list, which a fast voice needs, since 3.6 s at 4.5 a second is about 16 syllables.
        // Time must not be negative, because pos is cast to an unsigned index.
        auto vowelAt = [=](float t) {
            const float pos = t * rate;
            const std::size_t i = std::size_t(pos) % seq.size(), j = (i + 1) % seq.size();
            return mixVowel(vowel(seq[i]), vowel(seq[j]), smoothstep(0.6f, 1.0f, pos - std::floor(pos)));
        };
        // Loudness pulses once per syllable with a floor of 0.3, so the breath carries on between
        // syllables.
        auto amp = [=](float t) {
            const float syll = 0.5f + 0.5f * std::sin(kTwoPi * rate * t);
            return gate(t, start, len - 0.2f, 0.3f, 0.8f) * (0.3f + 0.7f * syll * syll);
        };
        Buffer w = whisper(rng, len, vowelAt, amp);
        // Sibilants between syllables.
        Buffer s = highpass(whiteNoise(rng, len), 4500);
        // At half the syllable rate and raised to the 12th power, the hiss is a brief burst at
        // every second syllable. It shares the gate of the whisper, so both enter and leave
        // together.
        applyEnvelope(s, [=](float t) {
            return gate(t, start, len - 0.2f, 0.3f, 0.8f) *
                   std::pow(0.5f + 0.5f * std::sin(kTwoPi * rate * 0.5f * t + 1.0f), 12.0f);
        });
        mixInto(w, s, 0.0, 0.25f);
        // The first voice leads, and the other two sit behind it at 0.6.
        mixInto(out, w, 0.0, voiceIndex == 0 ? 1.0f : 0.6f);
    }
    return reverb(out, kVast, 2.5);
}

// The rough argument feeds both the pitch jitter and the chance of a skipped cycle: 0.1 gives
// 0.025 and 0.03. The moan is returned dry.
Buffer moan(Rng& rng, float hz, double secs, float rough) {
    VoiceParams v;
    v.seconds = secs;
    const float len = float(secs);
    v.pitch = [=](float t) {
        // A slow arch lifts the pitch by a quarter at the middle, with a 4.5 Hz vibrato of 2% on
        // top.
        return hz * (1.0f + 0.25f * std::sin(kPi * t / len)) * (1.0f + 0.02f * std::sin(kTwoPi * 4.5f * t));
    };
    v.amp = [=](float t) { return gate(t, 0, len, len * 0.3f, len * 0.4f); };
    // A breath level above 1 puts more air than voice in the sound, which makes it hollow.
    v.breath = constant(1.2f);
    // The mix starts halfway between the two vowels, reaches a full 'o' at the middle and returns.
    v.vowelAt = [=](float t) { return mixVowel(vowel('u'), vowel('o'), 0.5f + 0.5f * std::sin(kPi * t / len)); };
    v.jitter = 0.02f + rough * 0.05f;
    v.fry = rough * 0.3f;
    return voice(rng, v);
}

Buffer apparitionMoan(Rng& rng) {
    Buffer out = moan(rng, 290, 3.0, 0.1f);
    // The second voice lies a fifth higher at 435 Hz, enters 0.15 s late and stays quieter, so it
    // shadows the first.
    Buffer ghost = moan(rng, 290 * 1.5f, 3.0, 0.1f);
    mixInto(out, ghost, 0.15, 0.4f);
    return reverb(out, kVast, 3.0);
}

// Two notes a semitone apart grind against each other. The attack takes 80% of the length, so the
// swell is loudest near its end: about 1.76 s into a 2.2 s one.
Buffer swell(Rng& rng, double secs, float hz) {
    Buffer s = sawNote(rng, hz, secs, float(secs) * 0.8f, 0.3f, 1800, 5, 30.0f, 5.0f);
    Buffer s2 = sawNote(rng, hz * semitones(1), secs, float(secs) * 0.8f, 0.3f, 1800, 5, 30.0f, 5.0f);
    mixInto(s, s2, 0.0, 0.8f);
    return s;
}

Buffer mannequinTurn(Rng& rng) {
    CreakParams neck;
    neck.seconds = 1.3;
    // The rate peaks at 65 slips a second around 0.4 s and sinks to 15 near 1.25 s, so the turn
    // seems to slow and stick.
    neck.rate = [](float t) { return 40.0f + 25.0f * std::sin(kTwoPi * 0.6f * t); };
    neck.amp = [](float t) { return gate(t, 0, 1.3f, 0.2f, 0.3f); };
    neck.body = creakBody(rng, 650, 0.02f);
    Buffer out = creak(rng, neck);
    normalize(out, 0.5f);
    Buffer sting = swell(rng, 2.2, midiHz(62));
    normalize(sting, 0.5f);
    // Beginning at 0.2 s, the swell peaks at about 2 s, after the 1.3 s creak is over.
    mixInto(out, sting, 0.2, 1.0f);
    return reverb(out, kHall, 2.0);
}

// Noise, shriek and thump start at the same instant with 5 ms attacks on the first two; any offset
// would soften the shock. They are clipped as one sound before the reverb.
Buffer faceScare(Rng& rng) {
    Buffer burst = highpass(whiteNoise(rng, 0.8), 900);
    applyEnvelope(burst, [](float t) { return attackDecay(t, 0.005f, 0.25f); });
    Buffer shriek = fmTone(1.0, glide(1400, 1900, 0.2f), 1.5f, constant(3.0f));
    applyEnvelope(shriek, [](float t) { return attackDecay(t, 0.005f, 0.35f); });
    mixInto(burst, shriek, 0.0, 0.6f);
    mixInto(burst, thud(70, 35, 0.25f, 1.0), 0.0, 1.0f);
    softClip(burst, 2.5f);
    return reverb(burst, kHall, 1.8);
}

// The shared voice of the creature and follower sounds. The pitchEnd argument is a factor on hz:
// 120 Hz with 0.7 falls to 84 Hz, while values above 1 rise, as in the scream and the roar. The
// result is dry so that callers can clip it before adding their own reverb.
Buffer growl(Rng& rng, float hz, double secs, char from, char to, float pitchEnd) {
    VoiceParams v;
    v.seconds = secs;
    const float len = float(secs);
    v.pitch = glide(hz, hz * pitchEnd, len);
    v.amp = [=](float t) { return gate(t, 0, len, 0.05f, len * 0.4f); };
    v.breath = constant(0.6f);
    v.vowelAt = [=](float t) { return mixVowel(vowel(from), vowel(to), clamp01(t / len)); };
    v.jitter = 0.07f;
    v.shimmer = 0.3f;
    v.fry = 0.35f;
    // Scaling the formants down suggests a larger throat than the plain vowels would.
    v.formantShift = 0.85f;
    return voice(rng, v);
}

Buffer followerBreathLoop(Rng& rng, int breaths, double period, float level) {
    Buffer loop = silence(breaths * period);
    for (int i = 0; i < breaths; ++i) {
        // Inhale, a 0.05 s pause and exhale must fit in one period. With 2.5 s they cover 0 to 1.0
        // and 1.05 to 2.3 s; with 0.9 s just 0.04 s is left over. Below 0.5 s an exhale would run
        // into the next breath.
        const double in = period * 0.4, out = period * 0.5;
        // Heavy, through the mouth, with a voiced rasp on the way out.
        Buffer a = whisper(
            rng, in, [](float) { return mixVowel(vowel('h'), vowel('a'), 0.4f); },
            [=](float t) {
                return smoothstep(0, float(in) * 0.7f, t) * (1.0f - smoothstep(float(in) * 0.85f, float(in), t));
            });
        // The exhale swells in 0.1 s and fades from 0.2 s onwards, so out has to be longer than
        // 0.2 s.
        Buffer b = whisper(
            rng, out, [](float) { return mixVowel(vowel('h'), vowel('o'), 0.5f); },
            [=](float t) { return smoothstep(0, 0.1f, t) * (1.0f - smoothstep(0.2f, float(out), t)); });
        Buffer rasp = growl(rng, 85, out, 'o', 'u', 0.9f);
        // The rasp is tied to the peak of this exhale, measured before the two are mixed. A level
        // of 1 gives 30% of that peak, 1.5 gives 45%.
        normalize(rasp, 0.3f * peakOf(b));
        mixInto(b, rasp, 0.0, level);
        mixCircular(loop, a, i * period, 0.8f);
        mixCircular(loop, b, i * period + in + 0.05, 1.0f);
    }
    return reverbCircular(loop, kRoom);
}

} // namespace

// Helpers that return dry sound are wrapped here in lambdas that set their arguments and room; the
// others are passed directly because they add their own reverb.
void addCreatureSounds(SoundList& out) {
    addSound(out, "spider_hiss", "The attic spider sees the player: rattling hiss", 0.8f, spiderHiss);
    addSound(out, "spider_attack", "The spider lunges: hiss and screech", 0.9f, spiderAttack);
    addSound(out, "spider_die", "The spider dying: falling squeal, gurgle, twitching legs", 0.85f, spiderDie);
    addSound(out, "spider_skitter", "Many legs skittering over boards", 0.7f,
             [](Rng& r) { return reverb(skitter(r, 1.6, 11.0f, 900, 0.3f), kRoom, 0.6); });
    addSound(out, "crow_caw_1", "A crow cawing, three calls", 0.85f, [](Rng& r) { return crowCall(r, 3); });
    addSound(out, "crow_caw_2", "A crow cawing, two calls", 0.85f, [](Rng& r) { return crowCall(r, 2); });
    addSound(out, "crow_fly_off", "A startled crow flapping away, cawing", 0.85f, crowFlyOff);
    addSound(out, "rat_squeak_1", "A rat squeaking", 0.7f, ratSqueaks);
    // The same generator as the entry above: the two squeaks differ through the random numbers
    // they are given.
    addSound(out, "rat_squeak_2", "A rat squeaking, another voice", 0.7f, ratSqueaks);
    addSound(out, "rat_scurry", "A rat's claws scurrying away over the floor", 0.6f,
             [](Rng& r) { return reverb(skitter(r, 1.3, 16.0f, 500, 0.8f), kRoom, 0.5); });
    addSound(out, "bat_flutter", "A bat fluttering past with tiny chirps", 0.75f, batFlutter);
    addSound(out, "apparition_whisper", "Several ghostly voices whispering, no words, long echo", 0.75f, whispers);
    addSound(out, "apparition_moan", "A hollow ghostly moan", 0.75f, apparitionMoan);
    addSound(out, "mannequin_turn", "A mannequin's head creaking round, with a rising string swell", 0.8f,
             mannequinTurn);
    addSound(out, "face_scare", "A face appearing suddenly: shriek and boom", 0.97f, faceScare);
    addSound(out, "creature_pain", "A creature's pained growl", 0.85f,
             [](Rng& r) { return reverb(growl(r, 120, 0.8, 'a', 'o', 0.7f), kRoom, 0.8); });
    addSound(out, "creature_die", "A creature's dying groan", 0.85f,
             [](Rng& r) { return reverb(growl(r, 110, 1.8, 'o', 'u', 0.5f), kHall, 1.5); });
    // Two breaths of 2.5 s make a 5 s loop; the fast version has four of 0.9 s, or 3.6 s.
    addLoop(out, "follower_breath_slow", "The follower's heavy, rasping breath, seamless", 0.6f,
            [](Rng& r) { return followerBreathLoop(r, 2, 2.5, 1.0f); });
    addLoop(out, "follower_breath_fast", "The follower panting while hunting, seamless", 0.65f,
            [](Rng& r) { return followerBreathLoop(r, 4, 0.9, 1.5f); });
    addSound(out, "follower_hurt", "The follower hurt: a barked grunt", 0.85f,
             [](Rng& r) { return reverb(growl(r, 140, 0.45, 'a', '@', 0.7f), kRoom, 0.6); });
    addSound(out, "follower_frozen", "The follower frozen stiff: choked gasp in crackling ice", 0.8f, [](Rng& r) {
        Buffer g = growl(r, 100, 0.9, 'h', 'u', 0.8f);
        GrainParams ice;
        ice.seconds = 1.0;
        // Roughly 290 clicks of 0.7 ms, thinning out over a second and ending slightly after the
        // 0.9 s gasp.
        ice.density = [](float t) { return 800.0f * std::exp(-t / 0.4f); };
        ice.lowHz = 2500;
        ice.highHz = 9000;
        ice.grainSeconds = 0.0007f;
        mixInto(g, grains(r, ice), 0.0, 0.5f);
        return reverb(g, kRoom, 0.8);
    });
    addSound(out, "follower_scream", "The follower's rage scream", 0.95f, [](Rng& r) {
        Buffer s = growl(r, 230, 1.2, 'a', 'e', 1.15f);
        // Drive the dry voice into clipping first; after the reverb it would roughen the tail as
        // well.
        softClip(s, 2.0f);
        return reverb(s, kHall, 1.5);
    });
    addSound(out, "follower_see_player", "The follower spotting the player: a sudden roar", 0.95f, [](Rng& r) {
        Buffer s = growl(r, 160, 0.7, 'o', 'a', 1.3f);
        softClip(s, 2.5f);
        return reverb(s, kHall, 1.2);
    });
}

} // namespace morva::assetgen
