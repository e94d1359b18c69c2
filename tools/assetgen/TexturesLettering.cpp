// Lettered sprites: menu buttons and the day title cards. Bone-white letters,
// worn and scratched like old paint; borders fully transparent.
#include "assetgen/InterfacePalette.h"
#include "assetgen/Lettering.h"
#include "assetgen/TextureRecipes.h"

#include <string>

namespace morva::assetgen {

namespace {

using ui::kBlood;
using ui::kBone;
const Color kBoneDim = hex(0xa89e8c);
const Color kBoneHot = hex(0xfff6ea);
const Color kPlate = hex(0x1a1412);
const Color kPlateDeep = hex(0x0c0908);
const Color kGlow = hex(0xc01010);

// ---- menu buttons -----------------------------------------------------------

constexpr int kButtonW = 512, kButtonH = 128;

// The glowing branches must not draw from rng. Doing so would shift the later scratches and wear,
// and the two looks would no longer line up.
Image button(const std::string& word, bool glowing) {
    // Both looks of a word come from one seed, so the glowing one is the same
    // worn button lit up, not a different one.
    Rng rng = rngFor(("ui_btn " + word).c_str());
    const int w = kButtonW, h = kButtonH;
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    Image img(w, h, {0, 0, 0, 0});
    img.setWrap(false);

    // Plate: a dark rounded slab whose edge is slightly chewed, with a thin
    // bone border that breaks off in places.
    paint(img, [&](int x, int y, float u, float v) {
        const Vec2 p{float(x) + 0.5f - float(w) * 0.5f, float(y) + 0.5f - float(h) * 0.5f};
        // The noise is added to the distance itself, so the body and the border line below both
        // follow the same chewed edge.
        const float d = roundBoxDistance(p, {244, 56}, 16) + 1.5f * n.fbm(u, v, 32, 8, 2);
        const float body = clampf01(-d + 0.5f);
        Color c = mix(kPlate, kPlateDeep, clampf01(0.5f + 0.6f * n.fbm(u, v, 8, 2, 4)));
        // Red tint strongest in the middle: 0.6 at the centre, fading to about 0.04 at the plate's
        // ends.
        if (glowing) c = mix(c, hex(0x3a0a08), clampf01(1.0f - (std::abs(p.x) / 260.0f)) * 0.6f);
        c = shade(c, 1.0f + 0.08f * grain(x, y, gseed));
        c.a = 0.82f * body;
        const float line = clampf01(1.6f - std::abs(d + 7.0f));
        // Border gaps: noise below -0.45 removes the line, above -0.15 leaves it whole, and values
        // between fade it.
        const float broken = smoothstepf(-0.2f, 0.1f, n.fbm(u, v, 24, 6, 2) + 0.25f);
        if (line > 0) {
            const Color edge = glowing ? kBoneHot : kBoneDim;
            c = mix(c, {edge.r, edge.g, edge.b, 0.9f * body}, line * broken);
        }
        return clampColor(c);
    });
    // Hairline scratches over the plate, kept inside it.
    const Coverage plateMask = [&] {
        Coverage m(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) m.ref(x, y) = clampf01(img.at(x, y).a / 0.82f);
        return m;
    }();
    Coverage hair = scratches(w, h, rng, {14, 40, 260, 0.25f, 1.0f, {40, 20}, {float(w) - 40, float(h) - 20}});
    // Mask and scratches have the same size, so one index addresses the same pixel in both.
    for (std::size_t i = 0; i < hair.values().size(); ++i) hair.values()[i] *= plateMask.values()[i];
    layer(img, hair, kBone, 0.22f);

    // The word.
    Coverage ink(w, h);
    Font::get(FontFace::SansBold).draw(ink, word, {float(w) * 0.5f, float(h) * 0.5f}, 46.0f, 430.0f, 0.12f);
    // These scratches are confined to the middle of the plate, x 120 to 392 and y 40 to 88, and go
    // to weather() to wear the word, not the plate.
    const Coverage cuts = scratches(w, h, rng, {5, 60, 200, 0.4f, 1.3f, {120, 40}, {float(w) - 120, float(h) - 40}});
    weather(ink, rng, 0.12f, &cuts);

    if (glowing) {
        const Coverage glow = blur(ink, 12);
        Coverage strong = glow;
        // Boosts the blurred word so the glow stays solid near the letters: 0.2 becomes 0.44, and
        // anything above about 0.45 saturates at 1.
        for (float& g : strong.values()) g = clampf01(g * 2.2f);
        layer(img, strong, kGlow, 0.9f);
    }
    // Laid after the glow and before the face, so the offset shadow shows only beside the letters.
    layer(img, blur(shifted(ink, 2, 3), 2), glowing ? hex(0x200000) : kBlood, 0.8f);
    const Color face = glowing ? kBoneHot : kBone;
    layer(img, ink, [&](int x, int y) {
        // Negative noise clamps to zero below, so those areas keep the pure face colour and only
        // positive patches are stained.
        const float stain = n.fbm((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h), 16, 4, 3);
        return shade(mix(face, kBoneDim, clampf01(stain * 0.8f)), 1.0f + 0.05f * grain(x, y, gseed));
    });
    // Has to come last, because the blurred layers may spread into the outer pixels.
    clearBorder(img, 3);
    return img;
}

// ---- day titles -------------------------------------------------------------

struct TitleLine {
    std::string text;
    float capPx;
    float centreY;
    float tracking;
    Color colour;
};

// Serif capitals on transparent, with a dark halo so they read over any
// background, a blood-red undershadow and a few runs dripping off the letters.
Image titleCard(Rng& rng, int w, int h, const std::vector<TitleLine>& lines, int dripCount) {
    const Noise n(seedOf(rng));
    const std::uint32_t gseed = seedOf(rng);
    Image img(w, h, {0, 0, 0, 0});
    img.setWrap(false);

    const Font& serif = Font::get(FontFace::SerifBold);
    // Each line keeps its own coverage because it has its own colour; the halo, shadow and drips
    // work on the union of them all.
    std::vector<Coverage> inks;
    Coverage all(w, h);
    for (const TitleLine& line : lines) {
        Coverage ink(w, h);
        serif.draw(ink, line.text, {float(w) * 0.5f, line.centreY}, line.capPx, float(w) - 64.0f, line.tracking);
        // Scales damage to letter size, 1 at 150 pixels. A 36 pixel line gets 0.24, hence 5
        // scratches instead of 10 and wear of about 0.11 instead of 0.16, so small text stays
        // legible.
        const float big = line.capPx / 150.0f;
        const Coverage cuts = scratches(w, h, rng,
                                        {int(4 + 6 * big),
                                         40 * big + 20,
                                         300 * big + 40,
                                         0.5f,
                                         1.0f + 1.2f * big,
                                         {64, line.centreY - line.capPx * 0.5f},
                                         {float(w) - 64, line.centreY + line.capPx * 0.5f}});
        weather(ink, rng, 0.1f + 0.06f * big, &cuts);
        // Takes the maximum, not the sum, so overlapping lines do not push coverage above that of
        // either one.
        for (std::size_t i = 0; i < all.values().size(); ++i)
            all.values()[i] = std::max(all.values()[i], ink.values()[i]);
        // Moves the buffer out, so ink must not be used after this; the union above has to be
        // built first.
        inks.push_back(std::move(ink));
    }
    // Blur radius follows the card height in whole pixels: 25 for 256, 12 for 128.
    layer(img, blur(all, h / 10), kPlateDeep, 0.7f);
    layer(img, blur(shifted(all, 3, 5), 3), kBlood, 0.85f);
    // Runs are painted before the faces, so the letters cover the places where they start.
    drips(img, all, rng, dripCount, float(h) * 0.14f, kBlood);
    // inks was filled in the order of lines, so the index pairs each coverage with its colour.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Color face = lines[i].colour;
        layer(img, inks[i], [&](int x, int y) {
            const float stain = n.fbm((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h), 24, 6, 3);
            return shade(mix(face, kBoneDim, clampf01(stain * 0.9f)), 1.0f + 0.05f * grain(x, y, gseed));
        });
    }
    clearBorder(img, 4);
    return img;
}

// The single line sits at 128, half the card's height.
Image dayTitle(Rng& rng, int day) {
    return titleCard(rng, 1024, 256, {{"DAY " + std::to_string(day), 150.0f, 128.0f, 0.1f, kBone}}, 4);
}

} // namespace

void addLetteringTextures(TextureList& out) {
    struct Word {
        const char* name;
        const char* text;
    };
    const Word words[] = {{"ui_btn_play", "PLAY"},
                          {"ui_btn_options", "OPTIONS"},
                          {"ui_btn_close", "CLOSE"},
                          {"ui_btn_back", "BACK"},
                          {"ui_btn_quit", "QUIT"},
                          {"ui_btn_continue", "CONTINUE"},
                          {"ui_btn_more_games", "MORE GAMES"}};
    for (const Word& wd : words) {
        // A string copy the lambdas can capture by value, so a recipe does not depend on this
        // loop. It also makes the PLAY test below compare text, not pointers.
        const std::string text = wd.text;
        // The Rng passed in is ignored, as button() seeds itself from the word.
        addSprite(out, wd.name, "Menu button: \"" + text + "\" in worn bone-white capitals on a dark scratched plate",
                  [text](Rng&) { return button(text, false); });
        if (text == "PLAY")
            addSprite(out, "ui_btn_play_glow",
                      "Menu button \"PLAY\" lit up, brighter letters with a red glow (button ready)",
                      [text](Rng&) { return button(text, true); });
    }
    // Day 5 gets its plain card here as well as the separate last-day version below.
    for (int day = 1; day <= 6; ++day) {
        const std::string name = "title_day" + std::to_string(day);
        addSprite(out, name, "Day title card: \"DAY " + std::to_string(day) + "\" in large worn serif capitals",
                  [day](Rng& r) { return dayTitle(r, day); });
    }
    // The big line spans about y 42 to 154 and the small one 188 to 224, leaving some 34 pixels
    // between them for drips.
    addSprite(out, "title_day5_last", "Day title card: \"DAY 5\" over a smaller \"THE LAST DAY\"", [](Rng& r) {
        return titleCard(r, 1024, 256,
                         {{"DAY 5", 112.0f, 98.0f, 0.1f, kBone}, {"THE LAST DAY", 36.0f, 206.0f, 0.35f, hex(0xd8b8ac)}},
                         5);
    });
    // Half the height of the day cards, so the halo and the drip length, both derived from h,
    // shrink with it.
    addSprite(out, "title_extra_day", "Notice card: \"SHE GIVES YOU ONE MORE DAY\" in worn serif capitals", [](Rng& r) {
        return titleCard(r, 1024, 128, {{"SHE GIVES YOU ONE MORE DAY", 44.0f, 64.0f, 0.12f, kBone}}, 3);
    });
}

} // namespace morva::assetgen
