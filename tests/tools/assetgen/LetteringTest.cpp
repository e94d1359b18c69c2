// Lettered sprites come out readable, with clean borders, and byte-identical
// from run to run (the build regenerates them every time).
#include "assetgen/Catalogue.h"
#include "assetgen/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace morva::assetgen {
namespace {

// An unknown name throws, and gtest reports the escaped exception as a failure of the calling test
// with the name in it.
const TextureAsset& find(const std::string& name) {
    for (const TextureAsset& t : textureCatalogue())
        if (t.name == name) return t;
    throw std::runtime_error("no texture " + name);
}

// Looks at colour alone, so callers must check alpha themselves. The limits fall from red to blue
// so that warm off-white passes: (0.75, 0.7, 0.62) is pale, while a red such as (0.75, 0.2, 0.2)
// fails on green.
bool pale(const Color& c) { return c.r > 0.7f && c.g > 0.65f && c.b > 0.6f; }

struct Counts {
    int paleOpaque = 0;
    int total = 0;
};

// The box is half open: column x1 and row y1 are not read, so passing the image's width and height
// covers it to the last pixel without running past it.
Counts countPale(const Image& img, int x0, int y0, int x1, int y1) {
    Counts n;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++n.total;
            const Color& c = img.at(x, y);
            if (c.a > 0.9f && pale(c)) ++n.paleOpaque;
        }
    return n;
}

float maxBorderAlpha(const Image& img) {
    float a = 0;
    for (int x = 0; x < img.width(); ++x) a = std::max({a, img.at(x, 0).a, img.at(x, img.height() - 1).a});
    for (int y = 0; y < img.height(); ++y) a = std::max({a, img.at(0, y).a, img.at(img.width() - 1, y).a});
    return a;
}

TEST(Lettering, TexturesHaveSolidPaleLettersInTheMiddleAndClearBorders) {
    // name, size, and the box the letters sit in (x0, y0, x1, y1).
    struct Case {
        const char* name;
        int w, h;
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"ui_btn_play", 512, 128, 156, 34, 356, 94},
        {"ui_btn_more_games", 512, 128, 56, 34, 456, 94},
        {"title_day3", 1024, 256, 212, 48, 812, 208},
        {"title_extra_day", 1024, 128, 32, 36, 992, 92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image img = renderTexture(find(c.name));
        // The letter boxes are pixel positions for exactly this size, so the test stops here on
        // any other size rather than sampling the wrong place or reading outside the image.
        ASSERT_EQ(img.width(), c.w);
        ASSERT_EQ(img.height(), c.h);
        // For ui_btn_play the box is 200 by 60, or 12000 pixels, so more than 1000 of them must be
        // both pale and nearly opaque.
        const Counts glyphs = countPale(img, c.x0, c.y0, c.x1, c.y1);
        // Capitals cover a good part of their box; worn, but still solid ink.
        EXPECT_GT(glyphs.paleOpaque, glyphs.total / 12) << glyphs.paleOpaque << " of " << glyphs.total;
        // An exact comparison works because the maximum starts at 0 and is raised by any positive
        // alpha; a single faintly covered edge pixel is enough to fail.
        EXPECT_EQ(maxBorderAlpha(img), 0.0f);
        // Nothing pale and solid outside the lettering: the outer margin stays free of text.
        EXPECT_EQ(countPale(img, 0, 0, c.w, 8).paleOpaque, 0);
        EXPECT_EQ(countPale(img, 0, c.h - 8, c.w, c.h).paleOpaque, 0);
    }
}

TEST(Lettering, GlowingButtonIsTheSameWordLitRed) {
    const Image plain = renderTexture(find("ui_btn_play"));
    const Image glow = renderTexture(find("ui_btn_play_glow"));
    float plainRed = 0, glowRed = 0, plainLight = 0, glowLight = 0;
    int samePale = 0, plainPale = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const Color& p = plain.at(x, y);
            // The glow image is read at the plain image's coordinates, so both must have the same
            // size.
            const Color& g = glow.at(x, y);
            // Red excess over green is weighted by alpha, so whatever colour a fully transparent
            // pixel holds adds nothing to the sum.
            plainRed += (p.r - p.g) * p.a;
            glowRed += (g.r - g.g) * g.a;
            plainLight += luma(p) * p.a;
            glowLight += luma(g) * g.a;
            if (p.a > 0.9f && pale(p)) {
                ++plainPale;
                if (g.a > 0.9f && pale(g)) ++samePale;
            }
        }
    EXPECT_GT(glowRed, plainRed * 1.5f);
    EXPECT_GT(glowLight, plainLight);
    // The letters sit where they sit on the plain button.
    ASSERT_GT(plainPale, 0);
    // Integer arithmetic: with 1000 pale pixels on the plain button, more than 900 must be pale at
    // the same positions on the lit one. A shifted word would lose far more along its strokes.
    EXPECT_GT(samePale, plainPale * 9 / 10);
}

TEST(Lettering, RenderingTwiceGivesIdenticalBytes) {
    for (const char* name : {"ui_btn_options", "title_day5_last"}) {
        SCOPED_TRACE(name);
        const auto a = encodePng(renderTexture(find(name)));
        const auto b = encodePng(renderTexture(find(name)));
        EXPECT_EQ(a, b);
    }
}

TEST(Lettering, MissingFontNamesTheFileAndThePackage) {
    try {
        Font font("/nonexistent/fonts/DejaVuSans.ttf");
        // Reached only when the constructor returns normally. FAIL leaves the test by returning,
        // so the handler below sees just what the constructor threw.
        FAIL() << "loaded a font that does not exist";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos) << what;
        EXPECT_NE(what.find("fonts-dejavu-core"), std::string::npos) << what;
    }
}

TEST(Lettering, TextTooWideShrinksToFit) {
    Coverage ink(256, 64);
    const float fit = Font::get(FontFace::Sans).draw(ink, "A RATHER LONG LINE OF TEXT", {128, 32}, 40.0f, 200.0f);
    EXPECT_LT(fit, 1.0f);
    // Starting values for an empty drawing: left 256 and right -1 would pass both edge checks
    // below, but their difference of -257 fails the width check.
    int left = 256, right = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            if (ink.at(x, y) > 0.05f) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // A 200 pixel line centred on 128 spans 28 to 228, and the two edge checks allow 2 pixels more
    // on each side. The width check after them catches text shrunk much further than it had to be.
    EXPECT_GE(left, 26);
    EXPECT_LE(right, 230);
    EXPECT_GT(right - left, 180);
}

} // namespace
} // namespace morva::assetgen
