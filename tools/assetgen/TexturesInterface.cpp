// On-screen controls and the splash logo. Sprites are pale on dark so the
// UI can tint them; their borders are fully transparent.
#include "assetgen/InterfacePalette.h"
#include "assetgen/TextureRecipes.h"

namespace morva::assetgen {

namespace {

using ui::kBlood;
using ui::kBone;
using ui::kInk;

// Coverage of a ring between radii (antialiased).
float ringCover(float d, float inner, float outer) { return clampf01(d - inner + 0.5f) * clampf01(outer - d + 0.5f); }

// Offset of a pixel's centre from the image centre. For size 256 column 0 gives -127.5 and column
// 255 gives 127.5, so shapes built on it come out symmetric; y grows downwards.
Vec2 centreOffset(int x, int y, int size) {
    return {float(x) + 0.5f - float(size) * 0.5f, float(y) + 0.5f - float(size) * 0.5f};
}

Image roundButton(Rng& rng) {
    const int s = 256;
    const Noise n(seedOf(rng));
    Image img(s, s, {0, 0, 0, 0});
    paint(img, [&](int x, int y, float u, float v) {
        const float d = length(centreOffset(x, y, s));
        // Full coverage up to radius 117.5, none from 118.5, which leaves about 10 transparent
        // pixels to each side of the 256 pixel image.
        const float body = clampf01(118.0f - d + 0.5f);
        Color c = mix(hex(0x2a2422), kInk, clampf01(d / 118.0f));
        c = shade(c, 0.9f + 0.2f * n.fbm(u, v, 6, 4));
        c.a = 0.8f * body;
        const float rim = ringCover(d, 108, 116);
        // The rim lies wholly within the disc (108 to 116 against 118) and brings its own, higher
        // alpha, so it is blended in after the body's alpha has been set.
        if (rim > 0) c = mix(c, {kBone.r, kBone.g, kBone.b, 0.95f * body}, rim);
        return clampColor(c);
    });
    return img;
}

// Uses no random numbers; the parameter is there so that it has the same signature as the other
// recipes.
Image ring(Rng&) {
    const int s = 256;
    Image img(s, s, {kBone.r, kBone.g, kBone.b, 0});
    paint(img, [&](int x, int y, float, float) {
        const float d = length(centreOffset(x, y, s));
        // Colour stays bone even where alpha is zero, so a filtered sample across the edge does
        // not pick up a dark fringe.
        Color c = kBone;
        // The faint inner band fades out by 100.5 and the main one starts at 103.5. They never
        // overlap, so the sum stays at or below 0.9 without a clamp.
        c.a = 0.9f * ringCover(d, 104, 116) + 0.25f * ringCover(d, 96, 100);
        return c;
    });
    return img;
}

Image joystickBase(Rng& rng) {
    const int s = 256;
    const Noise n(seedOf(rng));
    Image img(s, s, {0, 0, 0, 0});
    paint(img, [&](int x, int y, float u, float v) {
        const Vec2 p = centreOffset(x, y, s);
        const float d = length(p);
        const float body = clampf01(122.0f - d + 0.5f);
        Color c = shade(hex(0x1c1816), 0.9f + 0.2f * n.fbm(u, v, 5, 3));
        c.a = 0.45f * body;
        // The rim has faded out at 121.5, just where the body starts to fade, so its alpha needs
        // no body factor.
        const float rim = ringCover(d, 114, 121);
        if (rim > 0) c = mix(c, {kBone.r, kBone.g, kBone.b, 0.8f}, rim);
        // Notches pointing the four ways.
        const float ang = std::atan2(p.y, p.x);
        // Angle to the nearest axis, from 0 to 45 degrees: remainder rounds to the closest quarter
        // turn, so 100 degrees gives 10. One test then serves all four notches.
        const float toAxis = std::abs(std::remainder(ang, kPi * 0.5f));
        // Angle times radius is the sideways distance in pixels. The allowed half width shrinks
        // outwards, 9 pixels at radius 93 and 1.8 at 105, which makes a triangle with its tip at
        // 108. A mix factor of 1 replaces the base colour outright.
        if (d > 92 && d < 108 && toAxis * d < (108 - d) * 0.6f) c = mix(c, {kBone.r, kBone.g, kBone.b, 0.7f}, 1.0f);
        return clampColor(c);
    });
    return img;
}

Image joystickKnob(Rng& rng) {
    const int s = 256;
    const Noise n(seedOf(rng));
    Image img(s, s, {0, 0, 0, 0});
    paint(img, [&](int x, int y, float u, float v) {
        const Vec2 p = centreOffset(x, y, s);
        const float d = length(p);
        const float body = clampf01(100.0f - d + 0.5f);
        // Lit from the upper left.
        const float light = clampf01(0.6f - (p.x + p.y) / 280.0f);
        // The second factor darkens the knob towards its edge whatever the light: 1 at the centre,
        // about 0.09 at radius 100.
        Color c = mix(hex(0x3a3330), hex(0x8a8278), light * (1.0f - d / 110.0f));
        c = shade(c, 0.92f + 0.15f * n.fbm(u, v, 8, 3));
        c.a = 0.85f * body;
        const float rim = ringCover(d, 92, 99);
        if (rim > 0) c = mix(c, {kBone.r, kBone.g, kBone.b, 0.9f * body}, rim);
        return clampColor(c);
    });
    return img;
}

Image panel(Rng& rng) {
    const int s = 512;
    // Two seeds are taken in a fixed order, first the noise, then the grain. Swapping them or
    // drawing another number before them changes the look of the panel.
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    Image img(s, s, {0, 0, 0, 0});
    paint(img, [&](int x, int y, float u, float v) {
        const Vec2 p = centreOffset(x, y, s);
        // Signed distance to the panel's edge, negative inside. Half extents of 250 in a 512 pixel
        // image leave a 6 pixel transparent margin.
        const float d = roundBoxDistance(p, {250, 250}, 28);
        const float body = clampf01(-d + 0.5f);
        Color c = mix(hex(0x1a1412), hex(0x2a201c), 0.5f + 0.5f * n.fbm(u, v, 4, 5));
        c = shade(c, 1.0f + 0.06f * grain(x, y, gseed));
        c.a = body; // opaque: text on a panel must not show the screen behind it
        // Two lines that follow the rounded outline, centred 10 and 17 pixels inside it. The first
        // covers distances -12 to -8, the second -18.2 to -15.8 at 0.7 strength, so they stay
        // apart.
        const float line = clampf01(2.0f - std::abs(d + 10.0f)) + 0.7f * clampf01(1.2f - std::abs(d + 17.0f));
        if (line > 0) c = mix(c, {kBone.r, kBone.g, kBone.b, 0.9f * body}, clampf01(line) * 0.9f);
        return clampColor(c);
    });
    return img;
}

// Both states share the same box; only the ticked one draws from rng, so the frames match exactly.
Image checkbox(Rng& rng, bool on) {
    const int s = 256;
    Image img(s, s, {kBone.r, kBone.g, kBone.b, 0});
    img.setWrap(false);
    paint(img, [&](int x, int y, float, float) {
        const float d = roundBoxDistance(centreOffset(x, y, s), {100, 100}, 20);
        Color c = hex(0x1a1514);
        c.a = 0.7f * clampf01(-d + 0.5f);
        // Full strength from 10.5 pixels inside the edge to 0.5 outside, then a one pixel fade on
        // either side. It reaches past the body, so the visible outer edge is the border's own.
        const float border = clampf01(6.0f - std::abs(d + 5.0f) + 0.5f);
        if (border > 0) c = mix(c, {kBone.r, kBone.g, kBone.b, 0.95f}, border);
        return clampColor(c);
    });
    if (on) {
        // A hand-scratched tick, drawn twice for a rough edge.
        for (int pass = 0; pass < 2; ++pass) {
            // The first pass is exact, 22 wide and opaque. The second is 14 wide at 0.6, and its
            // offset moves a different coordinate of each point, so the tick bends instead of just
            // sliding.
            const float j = pass ? rng.range(-3, 3) : 0;
            strokePath(img, {{62 + j, 134}, {108, 182 + j}, {196 + j, 72}}, 22.0f - 8.0f * float(pass), 14.0f, kBone,
                       pass ? 0.6f : 1.0f);
        }
    }
    return img;
}

// Alpha is 1 right up to the edges, with no transparent margin, so that it covers whatever area it
// is stretched over.
Image blackSquare(Rng&) { return Image(256, 256, {0, 0, 0, 1}); }

// ---- the splash logo --------------------------------------------------------

using Stroke = std::vector<Vec2>;

// Strokes of a letter in a unit box, y running from 0 at the top to 1 at the bottom. Corners are
// split into separate strokes so that each gets its own overshoot in logo(). Any other character
// gives an empty list.
std::vector<Stroke> letter(char c) {
    switch (c) {
        case 'M':
            return {
                {{0, 1}, {0.02f, 0}}, {{0.02f, 0}, {0.5f, 0.62f}}, {{0.5f, 0.62f}, {0.98f, 0}}, {{0.98f, 0}, {1, 1}}};
        case 'O': {
            Stroke s;
            // 29 points: the last falls on the first and closes the loop, which starts and ends at
            // the top.
            for (int i = 0; i <= 28; ++i) {
                const float a = float(i) / 28.0f * kTwoPi - kPi * 0.5f;
                s.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            }
            return {s};
        }
        case 'R': {
            // The arc's first point repeats (0.6, 0). roughen() copes with that zero-length
            // segment: it makes one piece with a zero normal.
            Stroke bowl{{0, 0}, {0.6f, 0}};
            for (int i = 0; i <= 10; ++i) {
                const float a = -kPi * 0.5f + float(i) / 10.0f * kPi;
                bowl.push_back({0.6f + 0.32f * std::cos(a), 0.25f + 0.25f * std::sin(a)});
            }
            bowl.push_back({0, 0.5f});
            return {{{0, 1}, {0, 0}}, bowl, {{0.45f, 0.5f}, {1, 1}}};
        }
        case 'V': return {{{0, 0}, {0.5f, 1}}, {{0.5f, 1}, {1, 0}}};
        case 'A': return {{{0, 1}, {0.5f, 0}}, {{0.5f, 0}, {1, 1}}, {{0.2f, 0.64f}, {0.8f, 0.6f}}};
        default: return {};
    }
}

// Splits a stroke into short pieces and shakes them: a scratched, unsteady line.
Stroke roughen(Rng& rng, const Stroke& s, float jitter, float step) {
    Stroke out;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const Vec2 a = s[i], b = s[i + 1];
        const float len = length(b - a);
        // Rounds down, so pieces are no shorter than step unless the segment itself is: length 25
        // with step 10 gives two of 12.5. The minimum of 1 keeps short segments from vanishing.
        const int pieces = std::max(1, int(len / step));
        const Vec2 dir = (b - a) * (1.0f / std::max(len, 1e-3f));
        const Vec2 normal{-dir.y, dir.x};
        // Points move only across the line, not along it, so their order holds. Only the stroke's
        // final point, added below, stays unshaken.
        for (int k = 0; k < pieces; ++k)
            out.push_back(a + (b - a) * (float(k) / float(pieces)) + normal * rng.range(-jitter, jitter));
    }
    out.push_back(s.back());
    return out;
}

Image logo(Rng& rng) {
    const int w = 1024, h = 256;
    Image img(w, h, {kBone.r, kBone.g, kBone.b, 0});
    img.setWrap(false);
    const float letterW = 150, letterH = 170, gap = 32;
    // Centres the word: five letters and four gaps make 878 pixels, which leaves 73 on the left
    // and 43 above.
    const float left = (float(w) - (5 * letterW + 4 * gap)) * 0.5f, top = (float(h) - letterH) * 0.5f;
    const char* word = "MORVA";
    std::vector<Stroke> strokes;
    for (int i = 0; i < 5; ++i) {
        const Vec2 origin{left + float(i) * (letterW + gap), top};
        for (const Stroke& s : letter(word[i])) {
            Stroke px;
            for (Vec2 p : s) px.push_back(origin + Vec2{p.x * letterW, p.y * letterH});
            strokes.push_back(px);
        }
    }
    // Dark red shadow, then several shaky bone-white passes, then hairline scratches.
    for (const Stroke& s : strokes) {
        Stroke shadow;
        for (Vec2 p : s) shadow.push_back(p + Vec2{5, 6});
        strokePath(img, roughen(rng, shadow, 2.0f, 10.0f), 16.0f, 13.0f, {kBlood.r, kBlood.g, kBlood.b, 0.85f});
    }
    for (const Stroke& s : strokes) {
        strokePath(img, roughen(rng, s, 1.5f, 12.0f), 9.0f, 7.0f, kBone, 0.9f);
        // Thinner scratches drifting off the main line.
        for (int pass = 0; pass < 5; ++pass)
            strokePath(img, roughen(rng, s, 3.5f, 8.0f), rng.range(2.0f, 5.0f), rng.range(1.0f, 3.0f), kBone,
                       rng.range(0.5f, 0.9f));
    }
    for (const Stroke& s : strokes) {
        // Overshooting scratches at both ends.
        const Vec2 a = s.front(), b = s.back();
        // Direction from first to last point, not along the path. The floor avoids dividing by
        // zero for the closed O, whose ends meet.
        const Vec2 d = (b - a) * (1.0f / std::max(length(b - a), 1e-3f));
        strokeLine(img, a - d * rng.range(6, 22), a + d * rng.range(10, 30), 1.3f, kBone, 0.7f);
        strokeLine(img, b - d * rng.range(10, 30), b + d * rng.range(6, 22), 1.3f, kBone, 0.7f);
    }
    // Blood running from the bottom of some strokes.
    for (const Stroke& s : strokes) {
        const Vec2 low = s.front().y > s.back().y ? s.front() : s.back();
        // Only strokes ending in the bottom tenth can drip, from y = 196 down. M's uprights end at
        // 213 and qualify, its diagonals stop near 148, and the O's ends are at the top. The
        // chance is drawn only for strokes that pass the height test.
        if (low.y < top + letterH * 0.9f || !rng.chance(0.6f)) continue;
        Vec2 p = low + Vec2{rng.range(-4, 4), 4};
        std::vector<Vec2> drip{p};
        const float len = rng.range(10, 34);
        // Moves in whole steps of 4, so a length of 10 gives three steps and a 12 pixel run. The
        // disc then rounds off the last point.
        for (float t = 0; t < len; t += 4) {
            p = p + Vec2{rng.range(-0.5f, 0.5f), 4};
            drip.push_back(p);
        }
        strokePath(img, drip, 5.0f, 3.0f, kBlood, 0.9f);
        fillDisc(img, p, 3.0f, kBlood, 0.9f);
    }
    // Wear: knock holes in the paint.
    const Noise n(seedOf(rng));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color& c = img.at(x, y);
            const float wear = n.fbm(float(x) / float(w), float(y) / float(h), 64, 16, 2);
            // Scales alpha only, so paint at 0.9 drops to 0.27 while transparent pixels stay
            // transparent.
            if (wear > 0.35f) c.a *= 0.3f;
        }
    return img;
}

} // namespace

void addInterfaceTextures(TextureList& out) {
    addSprite(out, "ui_button_round", "Round on-screen button: dark translucent disc with a bone-white rim",
              roundButton);
    addSprite(out, "ui_ring", "Thin bone-white ring (aim ring, highlights)", ring);
    addSprite(out, "ui_joystick_base", "Move-stick base: faint disc with rim and four direction notches", joystickBase);
    addSprite(out, "ui_joystick_knob", "Move-stick knob: shaded disc with rim", joystickKnob);
    addSprite(out, "ui_panel", "Menu panel background: dark rounded panel with a double border", panel);
    // Recipes receive just an Rng, so these lambdas fix the on/off argument.
    addSprite(out, "ui_checkbox_off", "Empty checkbox", [](Rng& r) { return checkbox(r, false); });
    addSprite(out, "ui_checkbox_on", "Checkbox with a scratched tick", [](Rng& r) { return checkbox(r, true); });
    addSprite(out, "ui_black", "Opaque black square (black screen fades)", blackSquare);
    addSprite(out, "logo_morva", "Splash logo: the word MORVA in scratchy bone-white strokes over dark red, with drips",
              logo);
}

} // namespace morva::assetgen
