// Doors, cupboards, drawers, hatches and the heavy doors of the house.
#include "assetgen/SoundRecipes.h"

namespace morva::assetgen {

namespace {

// A dry hinge: a squeal (fast slips ringing the metal) over a wooden groan.
Buffer hinge(Rng& rng, double secs, float squealHz, float groanHz, float squeal, float groan) {
    // Every fade below is a fraction of this length, so a short swing keeps its shape: at 1.0
    // seconds the squeal fades in over 0.15 and out over the last 0.3. The lambdas copy it by
    // value, so they stay valid once stored in the params.
    const float len = float(secs);
    // A slow, uneven swing: the rate wanders as the door is pushed.
    const float w1 = rng.range(0.6f, 1.4f), w2 = rng.range(2.0f, 3.5f), ph = rng.range(0.0f, kTwoPi);
    // The two sines can move the factor between 0.65 and 1.35, so it stays positive and a rate
    // multiplied by it cannot reach zero or reverse.
    auto wander = [=](float t) {
        return 1.0f + 0.25f * std::sin(kTwoPi * w1 * t + ph) + 0.1f * std::sin(kTwoPi * w2 * t);
    };
    CreakParams s;
    s.seconds = secs;
    // The pitch climbs from 0.7 to 1.3 times squealHz over the first 60% of the swing, then holds.
    // With squealHz 320 that is 224 rising to 416 before the wander is applied.
    s.rate = [=](float t) { return squealHz * (0.7f + 0.6f * smoothstep(0, len * 0.6f, t)) * wander(t); };
    // Reading the wander at 1.3 times the speed keeps loudness from rising and falling in step
    // with pitch. The groan below uses its own scale and offset for the same reason.
    s.amp = [=](float t) { return gate(t, 0, len, len * 0.15f, len * 0.3f) * (0.7f + 0.3f * wander(t * 1.3f)); };
    s.jitter = 0.04f;
    s.body = bodyModes(rng, Material::Metal, rng.range(1500, 2200), 5, 0.01f);
    s.grit = 0.3f;
    CreakParams g;
    g.seconds = secs;
    g.rate = [=](float t) { return groanHz * wander(t * 0.8f + 0.3f); };
    g.amp = [=](float t) { return gate(t, 0, len, len * 0.1f, len * 0.3f); };
    g.jitter = 0.2f;
    g.body = creakBody(rng, rng.range(380, 520), 0.03f);
    Buffer out = creak(rng, s);
    // Squeal and groan are each brought to their own level before mixing, so the last two
    // arguments set the balance whatever loudness creak returns for these settings.
    normalize(out, squeal);
    Buffer gr = creak(rng, g);
    normalize(gr, groan);
    mixInto(out, gr, 0.0);
    return out;
}

// Two clicks, the second 30 to 60 ms after the first. A larger size lowers both pitches: size 2
// would turn the first range of 1700 to 2300 into 850 to 1150.
Buffer latch(Rng& rng, float size) {
    Buffer out = knock(rng, Material::Metal, rng.range(1700, 2300) / size, 0.9f, 0.03f, 5, 0.5f);
    mixInto(out, knock(rng, Material::Metal, rng.range(2500, 3200) / size, 0.95f, 0.02f, 4, 0.5f),
            rng.range(0.03, 0.06), 0.6f);
    return out;
}

Buffer swoosh(Rng& rng, double secs) {
    Buffer b = lowpass(whiteNoise(rng, secs), 380);
    const float len = float(secs);
    // Squaring the smoothstep holds the air back until late: halfway through the gain is only
    // 0.25. It is loudest at its very end with no fade, so the closing sounds time a slam to land
    // about there.
    applyEnvelope(b, [=](float t) { return smoothstep(0, len, t) * smoothstep(0, len, t); });
    return b;
}

// Weight acts on the thud alone, and twice: at 1.5 its decay grows from 0.08 to 0.12 and its gain
// from 0.9 to 1.35. The wooden knock is shaped by baseHz and tau instead.
Buffer slam(Rng& rng, float baseHz, float tau, float weight) {
    Buffer out = knock(rng, Material::Wood, baseHz, 0.5f, tau, 8, 0.25f);
    mixInto(out, thud(90, 48, 0.08f * weight, 0.5), 0.0, 0.9f * weight);
    mixInto(out, bounces(rng, Material::Metal, 2600, 0.9f, 0.02f, 3, 0.03f), 0.01, 0.25f);
    return out;
}

Buffer doorOpen(Rng& rng) {
    Buffer out = latch(rng, 1.0f);
    // The second latch click comes at 0.06 at the latest, so the hinge at 0.12 starts after both.
    // Reverb is applied last so that all layers share one hall.
    mixInto(out, hinge(rng, rng.range(1.0f, 1.3f), 320, 60, 0.6f, 0.45f), 0.12, 1.0f);
    mixInto(out, swoosh(rng, 0.8), 0.3, 0.15f);
    return reverb(out, kHall, 1.2);
}

Buffer doorClose(Rng& rng) {
    Buffer out = hinge(rng, 0.5, 360, 70, 0.35f, 0.3f);
    mixInto(out, swoosh(rng, 0.45), 0.0, 0.3f);
    // The hinge lasts 0.5 and is already fading, and the swoosh peaks at 0.45, so the slam at 0.48
    // covers both endings. Change one of these times and the others must follow.
    mixInto(out, slam(rng, 75, 0.15f, 1.0f), 0.48, 1.3f);
    mixInto(out, latch(rng, 1.0f), 0.49, 0.5f);
    return reverb(out, kHall, 1.4);
}

Buffer doorCreak(Rng& rng) {
    Buffer out = hinge(rng, 2.6, 230, 45, 0.55f, 0.6f);
    return reverb(out, kHall, 1.5);
}

Buffer lockedRattle(Rng& rng) {
    Buffer out;
    double t = 0;
    for (int pull = 0; pull < 2; ++pull) {
        mixInto(out, knock(rng, Material::Metal, rng.range(900, 1300), 0.8f, 0.04f, 6, 0.4f), t, 0.5f);
        for (int k = 0; k < 3; ++k) {
            // The spacing is drawn again for each knock, but the order holds: the knocks fall at
            // 0.05, then 0.12 to 0.15, then 0.19 to 0.25 after the pull begins.
            const double at = t + 0.05 + k * rng.range(0.07f, 0.1f);
            mixInto(out, knock(rng, Material::Wood, rng.range(95, 130), 0.55f, 0.06f, 7, 0.3f), at,
                    rng.range(0.6f, 1.0f));
            mixInto(out, knock(rng, Material::Metal, rng.range(2000, 2800), 0.95f, 0.015f, 4, 0.5f), at + 0.004, 0.35f);
        }
        // The shortest gap, 0.38, is longer than the latest knock offset of 0.25, so the second
        // pull starts after the first has finished knocking.
        t += rng.range(0.38f, 0.45f);
    }
    return reverb(out, kHall, 0.9);
}

// Returned without reverb, because this is a building block: exitDoor adds its own layers first
// and then puts the whole mix through the hall.
Buffer unlockClick(Rng& rng) {
    Buffer out = knock(rng, Material::Metal, rng.range(1200, 1500), 0.9f, 0.04f, 6, 0.45f);
    mixInto(out, knock(rng, Material::Metal, rng.range(700, 900), 0.7f, 0.06f, 6, 0.35f), 0.07, 0.9f);
    mixInto(out, knock(rng, Material::Wood, 160, 0.5f, 0.04f, 5, 0.2f), 0.075, 0.4f);
    return out;
}

Buffer cupboard(Rng& rng, bool open, bool glass) {
    Buffer out;
    if (open) {
        mixInto(out, knock(rng, Material::Wood, 420, 0.7f, 0.02f, 4, 0.4f), 0.0, 0.4f);
        mixInto(out, hinge(rng, rng.range(0.45f, 0.7f), 520, 90, 0.45f, 0.35f), 0.04, 1.0f);
    } else {
        // The closing hinge lasts exactly 0.3, which is where the wooden knock lands, with the
        // metal catch 5 ms behind it. The glass rattle below uses the same 0.3, so these times
        // belong together.
        mixInto(out, hinge(rng, 0.3, 560, 100, 0.3f, 0.25f), 0.0, 1.0f);
        mixInto(out, knock(rng, Material::Wood, rng.range(170, 220), 0.6f, 0.06f, 7, 0.3f), 0.3, 1.2f);
        mixInto(out, knock(rng, Material::Metal, 2400, 0.95f, 0.015f, 3, 0.5f), 0.305, 0.3f);
    }
    if (glass) {
        GrainParams g;
        g.seconds = 0.12;
        // The density drops from 200 to about 10 by the end of the 0.12 seconds, so the panes
        // settle by themselves and are not cut off.
        g.density = [](float t) { return 200.0f * std::exp(-t / 0.04f); };
        g.lowHz = 2500;
        g.highHz = 6000;
        g.ring = 0.05f;
        mixInto(out, grains(rng, g), open ? 0.02 : 0.3, 0.4f);
    }
    return reverb(out, kRoom, 0.8);
}

Buffer drawer(Rng& rng, bool open) {
    // One random length drives the friction, the creak and the final knock, so the sliding stops
    // just as the drawer reaches its end, whichever length is drawn.
    const float len = rng.range(0.35f, 0.5f);
    Buffer out =
        friction(rng, len, rng.range(700, 900), 1.2f, 0.9f, [=](float t) { return gate(t, 0, len, 0.04f, 0.06f); });
    CreakParams c;
    c.seconds = len;
    c.rate = constant(rng.range(110, 160));
    c.amp = [=](float t) { return gate(t, 0, len, 0.05f, 0.08f); };
    c.jitter = 0.3f;
    c.body = creakBody(rng, rng.range(600, 800), 0.012f);
    mixInto(out, creak(rng, c), 0.0, 0.6f);
    // Things inside slide and knock together.
    GrainParams rattle;
    rattle.seconds = len;
    rattle.density = constant(30);
    rattle.lowHz = 700;
    rattle.highHz = 2500;
    rattle.ring = 0.015f;
    // The rattle is as long as the slide but starts 0.05 later, so the contents go on moving
    // briefly after the drawer has stopped.
    mixInto(out, grains(rng, rattle), 0.05, 0.25f);
    if (open) {
        mixInto(out, knock(rng, Material::Wood, 300, 0.6f, 0.03f, 5, 0.3f), len, 0.6f);
    } else {
        mixInto(out, knock(rng, Material::Wood, 140, 0.6f, 0.07f, 7, 0.3f), len, 1.3f);
        mixInto(out, thud(110, 70, 0.03f, 0.2), len, 0.4f);
    }
    return reverb(out, kRoom, 0.7);
}

Buffer safeDoor(Rng& rng, bool opens) {
    Buffer out;
    double t = 0;
    for (int k = 0; k < (opens ? 2 : 3); ++k) {
        mixInto(out, knock(rng, Material::Metal, rng.range(350, 500), 0.7f, 0.12f, 7, 0.3f), t, 1.0f);
        mixInto(out, knock(rng, Material::Metal, rng.range(1500, 2000), 0.9f, 0.03f, 4, 0.4f), t + 0.01, 0.3f);
        // When opening, two clunks at 0 and 0.25 leave t at 0.5, and everything after is placed
        // from there: bolts at 0.5, their stop at 0.8, the hinge at 0.95. When locked, three
        // quicker clunks at 0, 0.18 and 0.36 are the whole sound.
        t += opens ? 0.25 : 0.18;
    }
    if (opens) {
        // Bolts draw back, then the heavy leaf swings.
        mixInto(out, friction(rng, 0.3, 1800, 2.0f, 0.5f, [](float x) { return gate(x, 0, 0.3f, 0.05f, 0.05f); }), t,
                0.3f);
        mixInto(out, knock(rng, Material::Metal, 280, 0.7f, 0.2f, 8, 0.3f), t + 0.3, 1.0f);
        Buffer h = hinge(rng, 1.6, 140, 35, 0.5f, 0.4f);
        // The lowpass dulls the top of the squeal, so the same hinge recipe passes for a much
        // heavier leaf.
        mixInto(out, lowpass(h, 2500), t + 0.45, 1.0f);
    }
    return reverb(out, kRoom, 1.0);
}

Buffer exitDoor(Rng& rng) {
    Buffer out = unlockClick(rng);
    mixInto(out, knock(rng, Material::Metal, 420, 0.7f, 0.15f, 7, 0.3f), 0.25, 0.8f);
    mixInto(out, hinge(rng, 2.6, 200, 38, 0.6f, 0.7f), 0.45, 1.0f);
    // Outside air comes in.
    Buffer air = lowpass(pinkNoise(rng, 2.5), 900);
    // Times here count from the start of the air, not of the whole sound. It is full from 1.5 to
    // 1.8 and reaches zero at 2.5, exactly the buffer's length, so it ends without a click. Mixed
    // in at 0.9, it peaks from 2.4 to 2.7.
    applyEnvelope(air, [](float t) { return smoothstep(0, 1.5f, t) * (1.0f - smoothstep(1.8f, 2.5f, t)); });
    mixInto(out, air, 0.9, 0.5f);
    return reverb(out, kHall, 1.8);
}

Buffer doorSmash(Rng& rng) {
    Buffer out = slam(rng, 70, 0.2f, 1.5f);
    // The six cracks take random pitches and places within the first quarter second, so they blur
    // into the slam. The bouncing debris waits until 0.35, after the last of them has struck.
    for (int k = 0; k < 6; ++k)
        mixInto(out, knock(rng, Material::Wood, rng.range(150, 900), 0.8f, 0.04f, 6, 0.5f), rng.range(0.0f, 0.25f),
                rng.range(0.4f, 0.9f));
    GrainParams splinters;
    splinters.seconds = 0.6;
    splinters.density = [](float t) { return 900.0f * std::exp(-t / 0.15f); };
    splinters.lowHz = 800;
    splinters.highHz = 4500;
    splinters.ring = 0.008f;
    mixInto(out, grains(rng, splinters), 0.0, 0.6f);
    mixInto(out, bounces(rng, Material::Wood, 130, 0.5f, 0.1f, 4, 0.25f), 0.35, 0.7f);
    // Clipping comes before the reverb so that it squashes the piled-up impacts but leaves the
    // hall tail undistorted.
    softClip(out, 1.5f);
    return reverb(out, kHall, 1.6);
}

Buffer hatch(Rng& rng, bool open) {
    Buffer out;
    if (open) {
        mixInto(out, hinge(rng, 1.4, 160, 40, 0.35f, 0.8f), 0.0, 1.0f);
        // The drop lands at 1.35, just inside the 1.4 second hinge, so no gap opens between the
        // creak and the impact.
        mixInto(out, knock(rng, Material::Wood, 90, 0.4f, 0.15f, 8, 0.2f), 1.35, 0.9f);
        mixInto(out, thud(80, 45, 0.1f, 0.5), 1.35, 0.7f);
    } else {
        mixInto(out, hinge(rng, 0.6, 180, 45, 0.25f, 0.5f), 0.0, 1.0f);
        mixInto(out, swoosh(rng, 0.5), 0.1, 0.4f);
        // The swoosh runs from 0.1 to 0.6 and the hinge also ends at 0.6, so the slam at 0.58
        // meets both. The dust starts right after it.
        mixInto(out, slam(rng, 65, 0.22f, 1.4f), 0.58, 1.3f);
        GrainParams dust;
        dust.seconds = 0.4;
        dust.density = [](float t) { return 400.0f * std::exp(-t / 0.12f); };
        dust.lowHz = 2000;
        dust.highHz = 8000;
        mixInto(out, grains(rng, dust), 0.6, 0.15f);
    }
    return reverb(out, kHall, 1.4);
}

Buffer metalDoorSlam(Rng& rng) {
    // The 0.6 decay is far longer than that of any other knock among these doors and gives the
    // ring; the cellar reverb then stretches it further.
    Buffer out = knock(rng, Material::Metal, rng.range(180, 230), 0.8f, 0.6f, 10, 0.3f);
    mixInto(out, thud(85, 45, 0.1f, 0.5), 0.0, 0.6f);
    mixInto(out, bounces(rng, Material::Metal, 900, 0.9f, 0.08f, 5, 0.06f, 0.6f), 0.02, 0.4f);
    return reverb(out, kCellar, 2.0);
}

} // namespace

// Recipes that take only an Rng are passed directly. Those with extra flags are wrapped in lambdas
// that fix them, so one function serves both the open and the close sound.
void addDoorSounds(SoundList& out) {
    addSound(out, "door_open", "Inner door: latch click and a long creaking hinge as it swings open", 0.75f, doorOpen);
    addSound(out, "door_close", "Inner door swung shut: hinge, rush of air, wooden slam and latch", 0.85f, doorClose);
    addSound(out, "door_creak", "A door moving slowly on a dry hinge, drawn-out creak", 0.75f, doorCreak);
    addSound(out, "door_locked_rattle", "Handle tried on a locked door: latch rattles and the leaf knocks the frame",
             0.8f, lockedRattle);
    addSound(out, "door_unlock_open", "A locked door unlocked and pushed open: bolt clack then creak", 0.75f,
             [](Rng& r) {
                 Buffer b = unlockClick(r);
                 // The last click of the lock starts at 0.075, so the door's own latch at 0.25 is
                 // heard as a separate event. doorOpen brings its hall reverb with it, while the
                 // click stays dry.
                 mixInto(b, doorOpen(r), 0.25, 1.0f);
                 return b;
             });
    addSound(out, "cupboard_open", "Small cupboard or wardrobe door opening, light creak", 0.7f,
             [](Rng& r) { return cupboard(r, true, false); });
    addSound(out, "cupboard_close", "Small cupboard or wardrobe door closing with a knock", 0.75f,
             [](Rng& r) { return cupboard(r, false, false); });
    addSound(out, "cabinet_glass_open", "Glass-fronted cabinet door opening, panes rattle", 0.7f,
             [](Rng& r) { return cupboard(r, true, true); });
    addSound(out, "cabinet_glass_close", "Glass-fronted cabinet door closing, panes rattle", 0.75f,
             [](Rng& r) { return cupboard(r, false, true); });
    addSound(out, "drawer_open", "Wooden drawer pulled out, sliding with contents rattling", 0.7f,
             [](Rng& r) { return drawer(r, true); });
    addSound(out, "drawer_close", "Wooden drawer pushed in, ending in a knock", 0.75f,
             [](Rng& r) { return drawer(r, false); });
    addSound(out, "safe_door_open", "Heavy safe or weapon cabinet door: handle, bolts, slow metal hinge", 0.8f,
             [](Rng& r) { return safeDoor(r, true); });
    addSound(out, "safe_door_locked", "Handle of a locked safe or cabinet yanked, metal clunks", 0.8f,
             [](Rng& r) { return safeDoor(r, false); });
    addSound(out, "exit_door_open", "The front door finally opening: lock, long heavy creak, outside air", 0.8f,
             exitDoor);
    addSound(out, "door_smash", "A door smashed in: wood cracking and splinters flying", 0.9f, doorSmash);
    addSound(out, "hatch_open", "Heavy wooden floor hatch heaved open and dropped back", 0.8f,
             [](Rng& r) { return hatch(r, true); });
    addSound(out, "hatch_close", "Heavy wooden hatch slammed shut, dust trickling", 0.85f,
             [](Rng& r) { return hatch(r, false); });
    addSound(out, "metal_door_slam", "Barred iron cell door slammed, long metallic ring", 0.85f, metalDoorSlam);
}

} // namespace morva::assetgen
