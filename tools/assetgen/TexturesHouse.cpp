// Surfaces of the old house: floors, walls, ceiling, cellar, bathroom, furniture.
#include "assetgen/TextureRecipes.h"

#include <algorithm>

namespace morva::assetgen {

namespace {

// Darkens inside an ellipse with ring patterns: a knot in the wood.
void knot(Image& img, Vec2 c, float rx, float ry, float strength) {
    // The loop spans twice the radii because faint rings carry on beyond the core: the core ends
    // at d = 1, and the rings fade from 0.8 to nothing at 2. Near a border x and y leave the
    // image, so this relies on how at() treats such coordinates.
    for (int y = int(c.y - ry * 2); y <= int(c.y + ry * 2); ++y)
        for (int x = int(c.x - rx * 2); x <= int(c.x + rx * 2); ++x) {
            const float dx = (float(x) - c.x) / rx, dy = (float(y) - c.y) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 2.0f) continue;
            const float core = d < 1.0f ? (1.0f - d) : 0.0f;
            const float rings = 0.5f + 0.5f * std::sin(d * 14.0f);
            // At the centre core is 1 and rings 0.5, so strength 0.5 gives k of about 0.41 and the
            // colour drops to 0.59.
            const float k = strength * (0.7f * std::sqrt(core) + 0.25f * rings * (1.0f - smoothstepf(0.8f, 2.0f, d)));
            Color& p = img.at(x, y);
            p = shade(p, 1.0f - k);
        }
}

void scratches(Image& img, Rng& rng, int count, float horizontal, Color c, float opacity) {
    for (int i = 0; i < count; ++i) {
        const Vec2 a{rng.range(0, float(img.width())), rng.range(0, float(img.height()))};
        // horizontal is a base angle in radians with a small spread of 0.15 either way; 0 runs
        // along x. A negative value is a switch for any direction.
        const float ang = horizontal >= 0 ? horizontal + rng.range(-0.15f, 0.15f) : rng.range(0.0f, kTwoPi);
        const float len = rng.range(15, 70);
        std::vector<Vec2> path{a};
        Vec2 p = a;
        for (float s = 0; s < len; s += 6) {
            p = p + Vec2{std::cos(ang), std::sin(ang)} * 6.0f + Vec2{0, rng.range(-0.4f, 0.4f)};
            path.push_back(p);
        }
        strokePath(img, path, rng.range(0.6f, 1.4f), 0.3f, c, opacity * rng.range(0.5f, 1.0f));
    }
}

// Picks all board data first, then paints each pixel as a pure function of it, and last adds
// nails, knots, scratches and grime on top. Those late steps work out board positions again from
// plankH and offset, so a layout change must reach both halves.
Image woodFloor(Rng& rng) {
    // Boards are 64 px high and shifted by 32, so the top and bottom image edges cut through the
    // middle of board 0 instead of a seam.
    const int planks = 8, plankH = kTextureSize / planks, offset = plankH / 2;
    struct Segment {
        float tone, phase, warm;
    };
    struct Row {
        float joints[2];
        Segment seg[2];
    };
    std::vector<Row> rows(planks);
    for (Row& r : rows) {
        r.joints[0] = rng.range(0, float(kTextureSize));
        // Joints lie 180 to 330 px apart, and the modulo wraps the second one, so the remaining
        // board is 182 to 332 px long.
        r.joints[1] = std::fmod(r.joints[0] + rng.range(180, 330), float(kTextureSize));
        for (Segment& s : r.seg) s = {rng.range(0.75f, 1.15f), rng.range(0.0f, 10.0f), rng.range(-0.04f, 0.04f)};
    }
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    Image img(kTextureSize, kTextureSize);
    const Color dark = hex(0x2a1a0e), light = hex(0x5e4128), gap = hex(0x0c0907), dust = hex(0x3b352c);
    paint(img, [&](int x, int y, float u, float v) {
        const int shifted = (y + offset) % kTextureSize;
        const int ri = shifted / plankH, yy = shifted % plankH;
        const Row& row = rows[std::size_t(ri)];
        const float j0 = std::min(row.joints[0], row.joints[1]), j1 = std::max(row.joints[0], row.joints[1]);
        const float fx = float(x) + 0.5f;
        // Joints at 100 and 350 give the first segment 100 to 350. The second takes the rest on
        // both sides, so one board runs unbroken across the left and right edges.
        const bool inFirst = fx >= j0 && fx < j1;
        const Segment& s = row.seg[inFirst ? 0 : 1];
        // Few cells across and many down stretch the noise along the boards, which makes it read
        // as grain.
        const float warp = n.fbm(u, v, 3, 24, 4);
        // 96 is a whole number of rings over the image, 12 to a board, so the sine repeats at the
        // vertical seam. The phase keeps boards from sharing one pattern.
        const float rings = 0.5f + 0.5f * std::sin(kTwoPi * (v * 96.0f + s.phase + 2.5f * warp));
        const float streak = n.fbm(u, v, 8, 128, 3);
        Color c = mix(dark, light, 0.25f + 0.45f * rings * rings + 0.25f * streak);
        c = shade(c, s.tone * (0.9f + 0.2f * n.fbm(u, v, 4, 5)));
        c.r += s.warm;
        c = shade(c, 1.0f + 0.06f * grain(x, y, gseed));
        // Bevelled edges and dusty gaps between boards.
        const float edge = float(std::min(yy, plankH - 1 - yy));
        // The outer two pixel rows of each board form the gap, so neighbours make a 4 px line. The
        // altered seed keeps dust independent of the grain above.
        if (edge < 2.0f) c = mix(gap, dust, 0.3f * hashUnit(x, y, gseed ^ 7u));
        else if (edge < 4.0f) c = shade(c, 0.7f);
        // Shortest way round the tile: 500 px apart counts as 12, so a joint near one side also
        // darkens the other.
        auto wrapped = [](float d) {
            d = std::fmod(std::abs(d), float(kTextureSize));
            return std::min(d, float(kTextureSize) - d);
        };
        const float jd = std::min(wrapped(fx - j0), wrapped(fx - j1));
        if (jd < 1.2f) c = gap;
        else if (jd < 2.5f) c = shade(c, 0.75f);
        return clampColor(c);
    });
    for (int r = 0; r < planks; ++r) {
        // With these sizes this comes to r * 64, the middle of board r in the shifted layout.
        // Board 0 is centred on y = 0, so its upper nails sit at -18 and depend on the drawing
        // wrapping.
        const float cy = float(r * plankH - offset + plankH / 2);
        for (float j : rows[std::size_t(r)].joints)
            for (float side : {-6.0f, 6.0f})
                for (float dy : {-18.0f, 18.0f}) fillDisc(img, {j + side, cy + dy}, 1.6f, hex(0x101010), 0.9f);
        if (rng.chance(0.7f))
            knot(img, {rng.range(0, float(kTextureSize)), cy + rng.range(-15, 15)}, rng.range(5, 10), rng.range(3, 5),
                 0.5f);
    }
    scratches(img, rng, 60, 0.0f, hex(0x8a7560), 0.12f);
    grime(img, seedOf(rng), 0.25f, 4);
    return img;
}

// The floor gets its own Rng seeded by name, so the boards match the plain texture as long as that
// one starts from the same seed. Blood draws from rng and so can't shift the boards; a different
// string here would.
Image bloodFloor(Rng& rng) {
    Rng base = rngFor("wood_floor");
    Image img = woodFloor(base);
    // A pool, a smeared trail leading from it, and splashes.
    const Vec2 pool{rng.range(120, 380), rng.range(120, 380)};
    for (int i = 0; i < 4; ++i)
        bloodSplatter(img, rng, pool + Vec2{rng.range(-30, 30), rng.range(-20, 20)}, rng.range(30, 50), false);
    // Seven strokes 5 px apart, from -15 to 15, share one sine curve and so read as a single
    // smear. They start 20 px right of the pool centre and end at 292, which can pass x = 512 and
    // wrap.
    for (int k = 0; k < 7; ++k) {
        std::vector<Vec2> path;
        for (float x = 0; x < 280; x += 8)
            path.push_back(
                pool + Vec2{x + 20, float(k) * 5.0f - 15.0f + 10.0f * std::sin(x * 0.015f) + rng.range(-0.8f, 0.8f)});
        strokePath(img, path, rng.range(3.0f, 6.0f), 0.8f, rgb(0.28f, 0.01f, 0.015f, 0.85f), rng.range(0.5f, 0.8f));
    }
    for (int i = 0; i < 10; ++i)
        bloodSplatter(img, rng, {rng.range(0, 512), rng.range(0, 512)}, rng.range(5, 16), false);
    return img;
}

// The grain runs vertically here, so the roles of u and v are swapped compared with woodFloor:
// many cells across, few down.
Image darkWood(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    const float phases[2] = {rng.range(0.0f, 10.0f), rng.range(0.0f, 10.0f)};
    const Color dark = hex(0x150b06), light = hex(0x3d2414);
    Image img(kTextureSize, kTextureSize);
    paint(img, [&](int x, int y, float u, float v) {
        // Two boards side by side, seams away from the tile edge.
        const int board = ((x + 128) / 256) % 2;
        const float warp = n.fbm(u, v, 16, 2, 4);
        // The 128 px shift puts seams at x = 128 and 384, and board 0 covers both side edges. As
        // 72 is a whole number, its rings join up there with the same phase.
        const float rings = 0.5f + 0.5f * std::sin(kTwoPi * (u * 72.0f + phases[board] + 3.0f * warp));
        const float fibre = n.fbm(u, v, 128, 6, 3);
        Color c = mix(dark, light, 0.2f + 0.5f * std::pow(rings, 3.0f) + 0.3f * fibre);
        // Old varnish: uneven sheen.
        c = shade(c, 0.85f + 0.3f * smoothstepf(-0.3f, 0.6f, n.fbm(u, v, 3, 6)) + 0.05f * grain(x, y, gseed));
        // Position within a board; the two outer pixels on either side make a 4 px dark seam.
        const int sx = (x + 128) % 256;
        if (sx < 2 || sx > 253) c = shade(c, 0.35f);
        return clampColor(c);
    });
    for (int i = 0; i < 3; ++i)
        knot(img, {rng.range(0, 512), rng.range(0, 512)}, rng.range(3, 6), rng.range(8, 14), 0.45f);
    scratches(img, rng, 50, -1.0f, hex(0x6b5440), 0.15f);
    grime(img, seedOf(rng), 0.2f, 5);
    return img;
}

// Distance to a petal (an ellipse along angle a, from the centre outward).
float petal(Vec2 p, float a, float len, float wid) {
    // The result is relative, not in pixels: 0 at the ellipse centre, 1 on its outline. len is the
    // full length but wid only half the width. For len 26 the centre lies 13 px out, and distances
    // 0 and 26 along the axis both give 1.
    const float ca = std::cos(a), sa = std::sin(a);
    const float along = p.x * ca + p.y * sa - len * 0.5f, across = -p.x * sa + p.y * ca;
    return std::sqrt((along / (len * 0.5f)) * (along / (len * 0.5f)) + (across / wid) * (across / wid));
}

Image wallpaper(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    const Color base = hex(0x6f6a4c), stripe = hex(0x5f5c42), motif = hex(0x4a4a36), accent = hex(0x6b4a3a);
    const Color stain = hex(0x6a5530);
    Image img(kTextureSize, kTextureSize);
    paint(img, [&](int x, int y, float u, float v) {
        // Stripes: 8 per tile, with a thin rule in each.
        const float sx = std::fmod(float(x), 64.0f);
        // The 64 px period divides 512 evenly, so stripes tile. The rule below is one pixel wide,
        // at sx = 43.
        Color c = sx < 22.0f ? stripe : base;
        if (std::abs(sx - 43.0f) < 0.8f) c = shade(c, 0.85f);
        // Half-drop floral motif on a 128 px grid.
        const int col = x / 128;
        // Odd columns drop by half a cell, and floor rather than truncation matters there: x =
        // 130, y = 10 gives floor(-54 / 128) = -1 and cy = 0. Four columns, an even count, let the
        // alternation tile.
        const float cx = float(col) * 128.0f + 64.0f;
        const float cy =
            std::floor((float(y) - float(col % 2) * 64.0f) / 128.0f) * 128.0f + 64.0f + float(col % 2) * 64.0f;
        const Vec2 p{float(x) + 0.5f - cx, float(y) + 0.5f - cy};
        float flower = 1e9f;
        // The minimum over six petals 60 degrees apart is their union.
        for (int k = 0; k < 6; ++k) flower = std::min(flower, petal(p, float(k) * kTwoPi / 6.0f + 0.3f, 26.0f, 7.0f));
        // With y pointing down, 2.4 and 0.74 radians send the leaves down-left and down-right from
        // a point 18 px below the flower.
        const float leafL = petal(p - Vec2{0, 18}, 2.4f, 30.0f, 6.0f),
                    leafR = petal(p - Vec2{0, 18}, 0.74f, 30.0f, 6.0f);
        // Uses 0 and 9 for inside and outside so it can share the < 1 test with the leaves.
        const float stem = std::abs(p.x + 3.0f * std::sin(p.y * 0.08f)) < 1.5f && p.y > 8 && p.y < 48 ? 0.0f : 9.0f;
        if (flower < 1.0f) c = mix(c, motif, 0.75f * (1.0f - 0.3f * flower));
        if (length(p) < 5.0f) c = mix(c, accent, 0.8f);
        if (std::min({leafL, leafR, stem}) < 1.0f) c = mix(c, motif, 0.6f);
        // Faded paper, water stains with darker tide lines.
        c = mix(c, base, 0.25f + 0.2f * n.fbm(u, v, 3, 4));
        // The offset samples another part of the same noise, so stains don't follow the fading
        // above. It still tiles, as fbm repeats over whole units of u and v.
        const float s = n.fbm(u + 0.37f, v + 0.11f, 2, 5);
        // The stain grows from nothing at 0.18 and reaches its cap of 0.45 at s = 0.33.
        if (s > 0.18f) c = mix(c, stain, std::min(0.45f, (s - 0.18f) * 3.0f));
        const float tide = std::abs(s - 0.18f);
        // Darkest on the stain outline at 0.8, easing to 0.95 where the band ends.
        if (tide < 0.015f) c = shade(c, 0.8f + 10.0f * tide);
        c = shade(c, 0.95f + 0.1f * grain(x, y, gseed) + 0.05f * n.fbm(u, v, 64, 2));
        return clampColor(c);
    });
    grime(img, seedOf(rng), 0.3f, 3);
    return img;
}

// Repeats the plain wallpaper from its name's seed, as bloodFloor does with the boards, and spends
// the passed rng on blood alone.
Image bloodWallpaper(Rng& rng) {
    Rng base = rngFor("wallpaper");
    Image img = wallpaper(base);
    for (int i = 0; i < 3; ++i)
        bloodSplatter(img, rng, {rng.range(50, 460), rng.range(40, 300)}, rng.range(18, 34), true);
    for (int i = 0; i < 8; ++i) bloodSplatter(img, rng, {rng.range(0, 512), rng.range(0, 512)}, rng.range(4, 9), true);
    // A hand dragged down the wall.
    const float x0 = rng.range(80, 420), y0 = rng.range(60, 200);
    // Four fingers 11 px apart follow the same gentle sine for 152 px, thinning from 7 to 2 px.
    for (int f = 0; f < 4; ++f) {
        std::vector<Vec2> path;
        for (float t = 0; t < 160; t += 8) path.push_back({x0 + f * 11.0f + 4.0f * std::sin(t * 0.04f), y0 + t});
        strokePath(img, path, 7.0f, 2.0f, rgb(0.33f, 0.015f, 0.02f, 0.85f), 0.8f);
    }
    return img;
}

Image plaster(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    const Color base = hex(0x8f8a7d), shadow = hex(0x6e685c), stain = hex(0x7a6443);
    Image img(kTextureSize, kTextureSize);
    paint(img, [&](int x, int y, float u, float v) {
        const float lumps = n.fbm(u, v, 8, 5);
        Color c = mix(shadow, base, 0.6f + 0.4f * lumps);
        // Trowel marks: faint ridges in the coat.
        c = shade(c, 0.96f + 0.06f * n.ridged(u, v, 4, 3));
        const float s = n.fbm(u + 0.5f, v + 0.25f, 2, 4);
        // Full stain strength of 0.5 comes at s = 0.45. The next line traces the 0.25 contour, so
        // both thresholds must change together.
        if (s > 0.25f) c = mix(c, stain, std::min(0.5f, (s - 0.25f) * 2.5f));
        if (std::abs(s - 0.25f) < 0.012f) c = shade(c, 0.82f);
        c = shade(c, 1.0f + 0.06f * grain(x, y, gseed));
        return clampColor(c);
    });
    for (int i = 0; i < 7; ++i)
        crack(img, rng, {rng.range(0, 512), rng.range(0, 512)}, rng.range(60, 200), 1.8f, hex(0x3a352d), 0.7f);
    grime(img, seedOf(rng), 0.2f, 3);
    return img;
}

Image stoneWall(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    const Color mortar = hex(0x2e2b26), moss = hex(0x27301c);
    Image img(kTextureSize, kTextureSize);
    paint(img, [&](int x, int y, float u, float v) {
        // Irregular stones: cells stretched a little sideways.
        const float wu = u + 0.015f * n.fbm(u, v, 8, 3), wv = v + 0.015f * n.fbm(v, u, 8, 3);
        // The warp is itself periodic and worley wraps its cells, so the wobbling stones still
        // tile. Five cells across and seven down make them wider than high.
        const Cell cell = n.worley(wu, wv, 5, 7, 0.8f);
        // Zero where two stones are equally near, and growing inward, so it serves as a depth from
        // the joint, measured in cells rather than pixels.
        const float edge = cell.f2 - cell.f1;
        // Hashing the cell id gives one tone for the whole stone, also where it crosses the tile
        // edge.
        const float tone = hashUnit(int(cell.id & 0xFFFF), int(cell.id >> 16), 3u);
        Color stone = mix(hex(0x4b4740), hex(0x6c655a), tone);
        stone = mix(stone, hex(0x5a4c3c), hashUnit(int(cell.id), 1, 9u) * 0.4f);
        stone = shade(stone, 0.8f + 0.35f * n.fbm(u, v, 16, 4) + 0.1f * grain(x, y, gseed));
        // Rounded faces: darker toward the joints.
        stone = shade(stone, 0.65f + 0.35f * smoothstepf(0.02f, 0.25f, edge));
        // Pure mortar up to 0.02, a blend to 0.05, then stone, which avoids a hard joint line.
        Color c = edge < 0.05f ? mix(mortar, stone, smoothstepf(0.02f, 0.05f, edge)) : stone;
        // Damp and moss creeping in patches.
        const float damp = n.fbm(u, v, 2, 4);
        // Moss is strongest in the joints: the last factor is 1 up to edge 0.05 and falls to 0.5
        // from 0.2 on.
        if (damp > 0.15f)
            c = mix(c, moss, std::min(0.5f, (damp - 0.15f) * 2.0f) * (1.0f - smoothstepf(0.05f, 0.2f, edge) * 0.5f));
        return clampColor(c);
    });
    grime(img, seedOf(rng), 0.25f, 4);
    return img;
}

Image concrete(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    Image img(kTextureSize, kTextureSize);
    paint(img, [&](int x, int y, float u, float v) {
        Color c = mix(hex(0x4a4843), hex(0x67645d), 0.5f + 0.5f * n.fbm(u, v, 4, 6));
        c = shade(c, 0.92f + 0.16f * n.fbm(u, v, 32, 3));
        // One value drives both kinds of speck, about 3% light and 3% dark, so a pixel can't be
        // both.
        const float h = hashUnit(x, y, gseed);
        if (h > 0.97f) c = shade(c, 1.25f);
        else if (h < 0.03f) c = shade(c, 0.7f);
        const float stain = n.fbm(u + 0.3f, v + 0.7f, 3, 4);
        // Darkening stops at 35%, reached at a stain value of about 0.53.
        if (stain > 0.3f) c = shade(c, 1.0f - std::min(0.35f, (stain - 0.3f) * 1.5f));
        return clampColor(c);
    });
    for (int i = 0; i < 5; ++i)
        crack(img, rng, {rng.range(0, 512), rng.range(0, 512)}, rng.range(60, 200), 2.0f, hex(0x1e1d1a), 0.8f);
    grime(img, seedOf(rng), 0.2f, 4);
    return img;
}

Image brick(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    const int rows = 8, perRow = 4, bw = kTextureSize / perRow, bh = kTextureSize / rows;
    const Color mortar = hex(0x6b665c);
    Image img(kTextureSize, kTextureSize);
    paint(img, [&](int x, int y, float u, float v) {
        const int row = y / bh;
        // Odd rows shift by half a brick, 64 px. In row 1, x = 480 gives sx = 32 and column 0, the
        // same brick that continues at x = 0, so a brick cut by the edge keeps one colour.
        const int sx = (x + (row % 2) * bw / 2) % kTextureSize;
        const int col = sx / bw;
        const float lx = float(sx % bw), ly = float(y % bh);
        // Chipped edges: the mortar line wanders.
        const float chip = 2.5f * n.fbm(u, v, 32, 3);
        // chip moves the edge by up to about 2.5 px either way. Without it, pixels 0 to 3 are
        // mortar on each side, an 8 px joint, and pixel 4 is a darker rim.
        const float edge = std::min({lx, float(bw) - 1 - lx, ly, float(bh) - 1 - ly}) + chip;
        // Fixed seeds tie these colours to column and row, so rng changes the noise but not which
        // bricks are burnt.
        const float tone = hashUnit(col, row, 5u), burnt = hashUnit(col, row, 11u);
        Color b = mix(hex(0x6a2e20), hex(0x8a4a32), tone);
        if (burnt > 0.8f) b = mix(b, hex(0x3a1c14), 0.6f);
        b = shade(b, 0.85f + 0.3f * n.fbm(u, v, 24, 4) + 0.08f * grain(x, y, gseed));
        Color m = shade(mortar, 0.85f + 0.3f * n.fbm(u, v, 48, 2));
        Color c = edge < 3.5f ? m : (edge < 5.0f ? shade(b, 0.8f) : b);
        return clampColor(c);
    });
    grime(img, seedOf(rng), 0.3f, 3);
    return img;
}

Image tiles(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    const int count = 8, size = kTextureSize / count;
    Image img(kTextureSize, kTextureSize);
    paint(img, [&](int x, int y, float u, float v) {
        // Grout lines sit between tiles, half a grout from the tile edge.
        const int gx = (x + size / 2) % kTextureSize, gy = (y + size / 2) % kTextureSize;
        // The 32 px shift above makes the image edge run through the middle of a tile. The modulo
        // gives its two halves the same index and so the same tone.
        const int tx = gx / size, ty = gy / size;
        const float lx = float(gx % size), ly = float(gy % size);
        const float edge = std::min({lx, float(size) - 1 - lx, ly, float(size) - 1 - ly});
        const float tone = hashUnit(tx, ty, 21u);
        Color t = mix(hex(0x8c9a8e), hex(0xa3ab9c), tone);
        t = shade(t, 0.92f + 0.1f * n.fbm(u, v, 8, 3) + 0.03f * grain(x, y, gseed));
        // Glaze catching light near the raised rim.
        if (edge < 5.0f) t = shade(t, 0.9f + 0.02f * edge);
        const float dirt = n.fbm(u, v, 4, 4);
        Color grout = shade(hex(0x3c3a33), 0.8f + 0.4f * dirt);
        // Two pixels on each side give a 4 px grout line. The rim factor therefore shows from 0.94
        // at pixel 2 to 0.98 at pixel 4.
        Color c = edge < 2.0f ? grout : t;
        c = shade(c, 1.0f - 0.25f * smoothstepf(0.1f, 0.6f, dirt));
        return clampColor(c);
    });
    for (int i = 0; i < 3; ++i)
        crack(img, rng, {rng.range(0, 512), rng.range(0, 512)}, rng.range(30, 70), 1.2f, hex(0x2a2924), 0.8f);
    grime(img, seedOf(rng), 0.25f, 4);
    return img;
}

Image saunaWood(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    std::vector<float> phase(8), tone(8);
    for (int i = 0; i < 8; ++i) {
        phase[std::size_t(i)] = rng.range(0.0f, 10.0f);
        tone[std::size_t(i)] = rng.range(0.85f, 1.1f);
    }
    Image img(kTextureSize, kTextureSize);
    paint(img, [&](int x, int y, float u, float v) {
        // Board 0 covers x = 480 to 511 and 0 to 31, so no seam falls on the side edges.
        const int sx = (x + 32) % kTextureSize;
        const int board = sx / 64;
        const int lx = sx % 64;
        const float warp = n.fbm(u, v, 24, 2, 4);
        // 64 whole rings, 8 to a board, so the sine meets itself at the side edges.
        const float rings = 0.5f + 0.5f * std::sin(kTwoPi * (u * 64.0f + phase[std::size_t(board)] + 2.0f * warp));
        Color c = mix(hex(0x6e5032), hex(0x9a7850), 0.3f + 0.5f * rings * rings);
        c = shade(c, tone[std::size_t(board)] * (0.85f + 0.2f * n.fbm(u, v, 3, 4)) + 0.05f * grain(x, y, gseed));
        // Pixels 0, 1, 62 and 63 form a 4 px dark line between boards.
        if (lx < 2 || lx > 61) c = shade(c, 0.4f);
        return clampColor(c);
    });
    for (int i = 0; i < 5; ++i)
        knot(img, {rng.range(0, 512), rng.range(0, 512)}, rng.range(4, 7), rng.range(5, 9), 0.5f);
    grime(img, seedOf(rng), 0.3f, 4);
    return img;
}

Image fabric(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    Image img(kTextureSize, kTextureSize);
    paint(img, [&](int x, int y, float u, float v) {
        // Plain weave: alternating over-under threads.
        const float wx = std::sin(kTwoPi * float(x) / 4.0f), wy = std::sin(kTwoPi * float(y) / 4.0f);
        // Squares of 2 px alternate between the x and y waves, whose 4 px period divides 512, so
        // the cloth tiles. At y = 0, x = 1 takes wx = 1 and weave 1, while x = 3 takes wy = 0 and
        // weave 0.5.
        const bool over = ((x / 2) + (y / 2)) % 2 == 0;
        const float weave = over ? 0.5f + 0.5f * wx : 0.5f + 0.5f * wy;
        Color c = mix(hex(0x79756c), hex(0x9c978b), 0.6f + 0.3f * weave);
        // Creases.
        const float folds = n.fbm(u, v, 3, 4);
        c = shade(c, 0.8f + 0.35f * (0.5f + 0.5f * folds) + 0.05f * grain(x, y, gseed));
        const float stain = n.fbm(u + 0.2f, v + 0.6f, 3, 4);
        if (stain > 0.3f) c = mix(c, hex(0x8a7a52), std::min(0.35f, (stain - 0.3f) * 2.0f));
        if (std::abs(stain - 0.3f) < 0.01f) c = shade(c, 0.85f);
        return clampColor(c);
    });
    grime(img, seedOf(rng), 0.2f, 3);
    return img;
}

Image carpet(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    const Color red = hex(0x5a1a16), navy = hex(0x1c2230), ochre = hex(0x8a6a36), cream = hex(0x9a8c70);
    Image img(kTextureSize, kTextureSize);
    paint(img, [&](int x, int y, float u, float v) {
        // Medallions on a 128 px lattice, diamonds between them.
        const float px = std::fmod(float(x), 128.0f) - 64.0f, py = std::fmod(float(y), 128.0f) - 64.0f;
        // The sum of absolute offsets has diamond-shaped contours. Values above 64 lie toward the
        // cell corners, where four cells meet and complete the diamonds between the medallions.
        const float diamond = std::abs(px) + std::abs(py);
        const float r = std::sqrt(px * px + py * py);
        Color c = red;
        // Later tests overwrite earlier ones, so order matters: from 66 to 70 the red ground
        // shows, and the cream line must come after the navy. The round tests can't touch these
        // bands, as r < 30 keeps diamond below 43.
        if (diamond > 60 && diamond < 66) c = ochre;
        if (diamond > 70) c = navy;
        if (diamond > 78 && diamond < 82) c = cream;
        if (r < 30) c = navy;
        // Eight whole waves around the circle, so the lobes close without a break.
        if (r < 24) c = mix(ochre, red, 0.5f + 0.5f * std::sin(std::atan2(py, px) * 8.0f));
        if (r < 8) c = cream;
        // Pile: fibre noise; worn patches go pale and threadbare.
        c = shade(c, 0.75f + 0.3f * hashUnit(x, y, gseed) * 0.5f + 0.1f * n.fbm(u, v, 64, 2));
        const float wear = n.fbm(u, v, 3, 4);
        // Wear is capped at 0.6, reached near 0.43, so the pattern stays visible.
        if (wear > 0.1f) c = mix(c, hex(0x4a3c30), std::min(0.6f, (wear - 0.1f) * 1.8f));
        return clampColor(c);
    });
    grime(img, seedOf(rng), 0.25f, 4);
    return img;
}

Image metal(Rng& rng, int size) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    Image img(size, size);
    paint(img, [&](int x, int y, float u, float v) {
        // Brushed: streaks running sideways.
        const float brush = n.fbm(u, v, 2, 96, 3);
        // Two cells across and 96 down stretch the noise into the sideways streaks.
        Color c = mix(hex(0x4c4f52), hex(0x7a7d80), 0.5f + 0.4f * brush);
        c = shade(c, 0.85f + 0.25f * n.fbm(u, v, 3, 4) + 0.04f * grain(x, y, gseed));
        return clampColor(c);
    });
    // A negative angle means scratches in all directions; 256 px gets 64 of them, 512 px gets 128.
    scratches(img, rng, size / 4, -1.0f, hex(0xa0a4a8), 0.25f);
    grime(img, seedOf(rng), 0.25f, 3);
    return img;
}

// Draws a fresh 512 px metal sheet first, which uses up part of rng, and then takes its own seeds.
// It loops by hand because rust is mixed over the existing pixel.
Image rust(Rng& rng) {
    Image img = metal(rng, kTextureSize);
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    const float w = float(kTextureSize);
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            const float u = (float(x) + 0.5f) / w, v = (float(y) + 0.5f) / w;
            const float r = n.fbm(u, v, 4, 6);
            const float flakes = n.fbm(u, v, 32, 3);
            Color& c = img.at(x, y);
            // Rust starts at r = -0.15 and covers the metal fully from 0.1. Above 0.25 it also
            // darkens, completely so at about 0.58.
            if (r > -0.15f) {
                Color rusty = mix(hex(0x5a2a12), hex(0x9a4a1c), 0.5f + 0.5f * flakes);
                if (r > 0.25f) rusty = mix(rusty, hex(0x2e170c), std::min(1.0f, (r - 0.25f) * 3.0f));
                c = mix(c, rusty, std::min(1.0f, (r + 0.15f) * 4.0f));
            }
            // Outside the rust test, so pits mark bare metal too, about 0.8% of pixels.
            if (hashUnit(x, y, gseed) > 0.992f) c = shade(c, 0.4f); // pits
        }
    return img;
}

Image glass(Rng& rng) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    Image img(256, 256);
    paint(img, [&](int x, int y, float u, float v) {
        const float smudge = smoothstepf(0.0f, 0.6f, n.fbm(u, v, 3, 5));
        const float streak = 0.5f + 0.5f * n.fbm(u, v, 12, 1, 3);
        Color c = mix(hex(0x9fb0b4), hex(0xc8c8bc), smudge);
        // Alpha runs from 0.22 on clean panes to about 0.52 where smudge and streak peak. A dust
        // speck replaces that sum rather than adding to it.
        float a = 0.22f + 0.25f * smudge + 0.05f * streak;
        if (hashUnit(x, y, gseed) > 0.996f) a = 0.7f; // dust specks
        c.a = a;
        return clampColor(c);
    });
    return img;
}

} // namespace

// The names double as seeds: wood_floor and wallpaper must stay equal to the strings the blood
// recipes pass to rngFor, or each pair drifts apart. metal needs a lambda because its size
// argument doesn't fit the recipe signature.
void addHouseTextures(TextureList& out) {
    addTexture(out, "wood_floor", "Worn dark floorboards with dusty gaps, joints, nails, knots and scratches",
               woodFloor);
    addTexture(out, "wood_floor_blood", "The same floorboards with a blood pool, splashes and a drag mark (nightmare)",
               bloodFloor);
    addTexture(out, "dark_wood", "Dark stained wood with old varnish, for furniture and doors", darkWood);
    addTexture(out, "wallpaper", "Faded striped wallpaper with a floral motif, water stains and grime", wallpaper);
    addTexture(out, "wallpaper_blood", "The same wallpaper splashed and smeared with blood (nightmare)",
               bloodWallpaper);
    addTexture(out, "plaster_ceiling", "Grey-white plaster ceiling with cracks and water stains", plaster);
    addTexture(out, "cellar_stone_wall", "Rough cellar wall of irregular stones, dark mortar, damp and moss",
               stoneWall);
    addTexture(out, "concrete_floor", "Cellar concrete floor: speckled, cracked and stained", concrete);
    addTexture(out, "brick", "Old red bricks in running bond, some burnt, dirty mortar", brick);
    addTexture(out, "tiles", "Pale green bathroom tiles with dirty grout and a few cracks", tiles);
    addTexture(out, "sauna_wood", "Vertical pine boards of the sauna, darkened by heat", saunaWood);
    addTexture(out, "fabric", "Bed sheet: grey-white plain weave with creases and stains", fabric);
    addTexture(out, "carpet", "Faded red rug with medallions, worn threadbare in places", carpet);
    addTexture(out, "metal", "Brushed grey steel with scratches", [](Rng& r) { return metal(r, 256); });
    addTexture(out, "rust", "Rusted steel: flaking orange-brown patches and pits", rust);
    addTexture(out, "glass", "Dusty window glass, semi-transparent with smudges", glass);
}

} // namespace morva::assetgen
