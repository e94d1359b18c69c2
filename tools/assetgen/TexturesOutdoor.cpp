// Ground around the house: gravel drive, grass, bare dirt.
#include "assetgen/TextureRecipes.h"

namespace morva::assetgen {

namespace {

// Layers two Worley cell patterns over dark soil and picks one colour per pixel. Grime goes on
// last, over stones and soil alike.
Image gravel(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    Image img(kTextureSize, kTextureSize);
    paint(img, [&](int x, int y, float u, float v) {
        const Cell big = n.worley(u, v, 22, 22, 1.0f);
        // 40 cells across against 22 makes these stones a little over half the size of the big
        // ones, and the offset keeps the two grids from lining up at the origin.
        const Cell small = n.worley(u + 0.013f, v + 0.027f, 40, 40, 1.0f);
        const Color soil = shade(hex(0x2e2820), 0.8f + 0.4f * n.fbm(u, v, 16, 3));
        auto stone = [&](const Cell& c, float size) {
            // Tone comes from the cell id and not from the pixel, so a stone keeps one base colour
            // over its whole face.
            const float tone = hashUnit(int(c.id & 0xFFFF), int(c.id >> 16), 7u);
            Color s = mix(hex(0x5a5650), hex(0x8a8478), tone);
            s = mix(s, hex(0x6e5a44), hashUnit(int(c.id), 2, 13u) * 0.5f);
            // Domed: lit in the middle, dark at the rim.
            const float dome = 1.0f - smoothstepf(0.0f, size, c.f1);
            // Before grain the brightness runs from 1.10 at the middle to 0.55 at the rim. The
            // second value, f2 - f1, falls to 0 where two cells meet, so the caller can use it to
            // cut gaps between stones.
            return std::pair<Color, float>{shade(s, 0.55f + 0.55f * dome + 0.06f * grain(x, y, gseed)), c.f2 - c.f1};
        };
        auto [s1, e1] = stone(big, 0.7f);
        auto [s2, e2] = stone(small, 0.6f);
        Color c = soil;
        // The order sets what lies on top: soil stays where neither test passes, and small stones
        // cover big ones. The hash drops whole small stones, keeping roughly 55 in 100.
        if (e1 > 0.12f) c = s1;
        if (e2 > 0.2f && hashUnit(int(small.id), 3, 17u) > 0.45f) c = s2;
        return clampColor(c);
    });
    grime(img, seedOf(rng), 0.2f, 4);
    return img;
}

Image dirt(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    Image img(kTextureSize, kTextureSize);
    paint(img, [&](int x, int y, float u, float v) {
        Color c = mix(hex(0x2b2118), hex(0x4d3b29), 0.5f + 0.5f * n.fbm(u, v, 4, 6));
        c = shade(c, 0.85f + 0.3f * n.fbm(u, v, 32, 3) + 0.08f * grain(x, y, gseed));
        const float damp = n.fbm(u + 0.4f, v + 0.1f, 3, 4);
        // The darkening starts from nothing at 0.2, so patches have no hard edge: damp 0.3 gives a
        // factor of 0.85, and from about 0.43 it holds at 0.65.
        if (damp > 0.2f) c = shade(c, 1.0f - std::min(0.35f, (damp - 0.2f) * 1.5f));
        return clampColor(c);
    });
    // The 0 to 512 ranges here and in the loops below are pixel literals that do not follow
    // kTextureSize, so a change to that constant must reach them too.
    for (int i = 0; i < 90; ++i) {
        const float r = rng.range(1.0f, 3.5f);
        fillDisc(img, {rng.range(0, 512), rng.range(0, 512)}, r, mix(hex(0x4a4238), hex(0x6e655a), rng.uniform()),
                 0.9f);
    }
    // Twigs.
    for (int i = 0; i < 14; ++i) {
        const Vec2 a{rng.range(0, 512), rng.range(0, 512)};
        const float ang = rng.range(0.0f, kTwoPi), len = rng.range(12, 40);
        strokeLine(img, a, a + Vec2{std::cos(ang), std::sin(ang)} * len, rng.range(1.0f, 2.2f), hex(0x24180e), 0.85f);
    }
    return img;
}

Image grass(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    Image img(kTextureSize, kTextureSize);
    paint(img, [&](int x, int y, float u, float v) {
        Color c = mix(hex(0x1a2412), hex(0x2c3a1c), 0.5f + 0.5f * n.fbm(u, v, 6, 4));
        // The blade loop samples this same noise with the same offsets and settings. Change both
        // together, or the blades will no longer thin out over the bare soil.
        const float bare = n.fbm(u + 0.3f, v + 0.6f, 3, 4);
        if (bare > 0.3f) c = mix(c, hex(0x3a2e20), std::min(0.8f, (bare - 0.3f) * 3.0f));
        return clampColor(shade(c, 0.9f + 0.2f * grain(x, y, gseed)));
    });
    // Blades: short strokes leaning with the wind, thinning toward the tip.
    for (int i = 0; i < 9000; ++i) {
        const Vec2 root{rng.range(0, 512), rng.range(0, 512)};
        const float u = root.x / 512.0f, v = root.y / 512.0f;
        // The limit is above the 0.3 where soil begins to show, so the fringe of a patch keeps its
        // blades and about one in five survives further in. The chance is drawn only when the
        // noise test passes, so moving the limit shifts every later random draw.
        if (n.fbm(u + 0.3f, v + 0.6f, 3, 4) > 0.45f && rng.chance(0.8f)) continue; // bare patches
        // The sine of -kPi / 2 is -1, so a blade grows towards smaller y. The low-frequency noise
        // term gives neighbouring blades a similar lean.
        const float ang = -kPi * 0.5f + rng.range(-0.6f, 0.6f) + 0.3f * n.fbm(u, v, 2, 2);
        const float len = rng.range(6, 15);
        const Vec2 mid = root + Vec2{std::cos(ang), std::sin(ang)} * (len * 0.5f) + Vec2{rng.range(-1.5f, 1.5f), 0};
        const Vec2 tip = root + Vec2{std::cos(ang), std::sin(ang)} * len + Vec2{rng.range(-3.0f, 3.0f), 0};
        // Splits the blades into about 60% green, 30% olive and 10% of one fixed straw brown.
        const float t = rng.uniform();
        Color c = t < 0.6f ? mix(hex(0x2a3a18), hex(0x40542a), rng.uniform())
                           : (t < 0.9f ? mix(hex(0x4a5430), hex(0x5e6238), rng.uniform()) : hex(0x6a5a3a));
        strokePath(img, {root, mid, tip}, rng.range(1.2f, 2.0f), 0.4f, shade(c, rng.range(0.7f, 1.0f)), 0.9f);
    }
    return img;
}

} // namespace

void addOutdoorTextures(TextureList& out) {
    addTexture(out, "gravel", "Grey-brown gravel of the yard and drive, stones over dark soil", gravel);
    addTexture(out, "grass", "Dark, unkempt grass with bare patches", grass);
    addTexture(out, "dirt", "Bare damp earth with pebbles and twigs", dirt);
}

} // namespace morva::assetgen
