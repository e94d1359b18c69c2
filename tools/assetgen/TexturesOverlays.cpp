// Transparent layers: dust and blood decals, full-screen overlays, particles.
#include "assetgen/TextureRecipes.h"

namespace morva::assetgen {

namespace {

// The colour is the same for every painted pixel and only alpha varies, so the surface below shows
// through by coverage alone. Fibres are stroked afterwards because paint sets the whole image.
Image dustOverlay(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    Image img(kTextureSize, kTextureSize, {0, 0, 0, 0});
    paint(img, [&](int x, int y, float u, float v) {
        const float cloud = smoothstepf(-0.1f, 0.7f, n.fbm(u, v, 3, 5));
        const float fine = 0.5f + 0.5f * n.fbm(u, v, 48, 2);
        // A product, so the fine pattern vanishes where the cloud is 0, and alpha stays near 0.35
        // at the most before specks.
        float a = 0.35f * cloud * fine;
        // Specks ignore the cloud and so also land on clear areas. Taking the maximum keeps one
        // from lowering the alpha already there.
        if (hashUnit(x, y, gseed) > 0.993f) a = std::max(a, 0.55f);
        return Color{0.55f, 0.52f, 0.46f, clampf01(a)};
    });
    // Fibres and hairs caught in the dust.
    for (int i = 0; i < 40; ++i) {
        Vec2 p{rng.range(0, 512), rng.range(0, 512)};
        std::vector<Vec2> path{p};
        float ang = rng.range(0.0f, kTwoPi);
        for (int k = 0; k < 6; ++k) {
            // The turn adds to the last heading, so a fibre curls and does not jitter about one
            // line: six steps of 4 pixels make a path of seven points, 24 pixels long.
            ang += rng.range(-0.8f, 0.8f);
            p = p + Vec2{std::cos(ang), std::sin(ang)} * 4.0f;
            path.push_back(p);
        }
        strokePath(img, path, 0.8f, 0.5f, rgb(0.4f, 0.38f, 0.34f, 0.6f), 0.8f);
    }
    return img;
}

Image bloodOverlay(Rng& rng) {
    // Clear pixels still carry dark red, so filtering at the rim of a drop does not blend in
    // black.
    Image img(kTextureSize, kTextureSize, {0.2f, 0.01f, 0.01f, 0});
    for (int i = 0; i < 3; ++i)
        bloodSplatter(img, rng, {rng.range(60, 450), rng.range(40, 300)}, rng.range(20, 36), true);
    for (int i = 0; i < 12; ++i)
        bloodSplatter(img, rng, {rng.range(0, 512), rng.range(0, 512)}, rng.range(3, 9), rng.chance(0.5f));
    return img;
}

// Distance from the screen edge in 0..1 (0 at the border, 1 in the middle).
float edgeDistance(float u, float v) { return std::min({u, 1.0f - u, v, 1.0f - v}) * 2.0f; }

Image screenHurt(Rng& rng) {
    const Noise n(seedOf(rng));
    Image img(kTextureSize, kTextureSize);
    paint(img, [&](int, int, float u, float v) {
        // Distance is 0 at the centre, 1 at the middle of each edge and about 1.41 in the corners.
        // Without the noise, alpha starts at 0.45 and reaches its full 0.85 only past 1.3, near
        // the corners.
        const float d = length(Vec2{u - 0.5f, v - 0.5f}) * 2.0f;
        const float a = smoothstepf(0.45f, 1.3f, d + 0.15f * n.fbm(u, v, 4, 4));
        return Color{0.45f, 0.0f, 0.0f, clampf01(a * 0.85f)};
    });
    return img;
}

Image screenBlood(Rng& rng) {
    const Noise n(seedOf(rng));
    Image img(kTextureSize, kTextureSize, {0.25f, 0.01f, 0.01f, 0});
    // Must come before the splashes are drawn, so that one crossing the border is not carried
    // round to the opposite edge.
    img.setWrap(false);
    paint(img, [&](int, int, float u, float v) {
        const float e = edgeDistance(u, v) + 0.25f * n.fbm(u, v, 5, 4);
        // Alpha falls from 0.9 at the rim to 0 once e reaches 0.35, which without noise is 17.5%
        // of the way across the screen. The noise in e makes that line ragged.
        return Color{0.25f, 0.01f, 0.01f, clampf01(1.0f - smoothstepf(0.05f, 0.35f, e)) * 0.9f};
    });
    // Splashes around the rim, running down from the top.
    for (int i = 0; i < 10; ++i) {
        // About 40% of the splashes start along the top and 30% down each side; none is aimed at
        // the bottom edge.
        const float side = rng.uniform();
        Vec2 c = side < 0.4f ? Vec2{rng.range(0, 512), rng.range(0, 60)}
                             : (side < 0.7f ? Vec2{rng.range(0, 60), rng.range(0, 512)}
                                            : Vec2{rng.range(452, 512), rng.range(0, 512)});
        bloodSplatter(img, rng, c, rng.range(14, 34), true);
    }
    return img;
}

Image screenFrost(Rng& rng) {
    const Noise n(seedOf(rng));
    Image img(kTextureSize, kTextureSize, {0.8f, 0.9f, 1.0f, 0});
    img.setWrap(false);
    paint(img, [&](int x, int y, float u, float v) {
        const float e = edgeDistance(u, v) + 0.3f * n.fbm(u, v, 4, 5);
        const float crystals = n.ridged(u, v, 8, 4);
        float a = (1.0f - smoothstepf(0.1f, 0.7f, e)) * (0.45f + 0.5f * crystals);
        // Added after the rim factor, so about one pixel in a hundred glints even in the clear
        // middle. The fixed seed 5 puts the glints in the same places whatever rng holds.
        a += 0.1f * (hashUnit(x, y, 5u) > 0.99f ? 1.0f : 0.0f);
        return Color{0.78f + 0.15f * crystals, 0.88f + 0.1f * crystals, 1.0f, clampf01(a)};
    });
    // Feathered frost ferns growing in from the edges.
    for (int i = 0; i < 30; ++i) {
        const float side = rng.uniform();
        Vec2 p = side < 0.25f   ? Vec2{rng.range(0, 512), 0}
                 : side < 0.5f  ? Vec2{rng.range(0, 512), 511}
                 : side < 0.75f ? Vec2{0, rng.range(0, 512)}
                                : Vec2{511, rng.range(0, 512)};
        const Vec2 toCentre = Vec2{256, 256} - p;
        // Aims the stem at the centre, give or take 0.5 radians, so that it grows into the picture
        // from whichever edge it starts on.
        float ang = std::atan2(toCentre.y, toCentre.x) + rng.range(-0.5f, 0.5f);
        std::vector<Vec2> stem{p};
        const float len = rng.range(60, 150);
        for (float s = 0; s < len; s += 8) {
            ang += rng.range(-0.2f, 0.2f);
            p = p + Vec2{std::cos(ang), std::sin(ang)} * 8.0f;
            stem.push_back(p);
            for (float side2 : {-1.0f, 1.0f}) {
                const float ba = ang + side2 * 0.9f;
                // Side branches shorten as the stem advances, which gives the fern its taper: with
                // len 100 they measure 13.8 pixels at s = 8 and 0.6 at s = 96.
                const float bl = (len - s) * 0.15f;
                strokeLine(img, p, p + Vec2{std::cos(ba), std::sin(ba)} * bl, 1.0f, rgb(0.9f, 0.95f, 1.0f, 0.7f), 0.7f);
            }
        }
        // Stroked after the branches so that the stem covers their joints.
        strokePath(img, stem, 2.0f, 0.6f, rgb(0.92f, 0.96f, 1.0f, 0.8f), 0.8f);
    }
    return img;
}

// Takes an Rng only to fit the recipe signature; the dot is the same on every run.
Image softDot(Rng&) {
    Image img(256, 256, {1, 1, 1, 0});
    paint(img, [](int, int, float u, float v) {
        const float d = length(Vec2{u - 0.5f, v - 0.5f}) * 2.0f;
        // The exponential is still about 0.018 at d = 1, so the second factor fades it to 0 from
        // 0.8 outwards. Without that the dot would end in a faint visible rim.
        const float a = d >= 1.0f ? 0.0f : std::exp(-d * d * 4.0f) * (1.0f - smoothstepf(0.8f, 1.0f, d));
        return Color{1, 1, 1, a};
    });
    return img;
}

} // namespace

void addOverlayTextures(TextureList& out) {
    addTexture(out, "dust_overlay", "Transparent dust and grime layer with specks and fibres, to lay over any surface",
               dustOverlay);
    addTexture(out, "blood_overlay", "Transparent blood decal: splashes, drops and runs (nightmare)", bloodOverlay);
    addSprite(out, "screen_hurt", "Full-screen red vignette, transparent in the middle (player hurt)", screenHurt);
    addSprite(out, "screen_blood", "Full-screen blood splashed around the edges, running down", screenBlood);
    addSprite(out, "screen_frost", "Full-screen frost creeping in from the edges (frozen in ice)", screenFrost);
    addSprite(out, "particle_soft_dot",
              "Soft white dot for particles (dust motes, steam, sparks); tint in the material", softDot);
}

} // namespace morva::assetgen
