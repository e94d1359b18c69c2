// Text layout with the game's font, no GL needed.
#include <gtest/gtest.h>

#include "platform/render/Font.h"

using namespace morva;

// The tests take atlases from a FontLibrary by face and size, then check the widths they measure,
// the lines they break and the glyph quads they lay out. Expected positions are built from the
// font's own measurements, so they don't depend on exact glyph widths. Decoding is tested by
// itself on raw bytes, as layout has to turn UTF-8 text into characters before it can pick glyphs.
TEST(Font, BakesSwedishLettersAndMeasures) {
    FontLibrary lib;
    FontAtlas* a = lib.atlas(false, 24);
    ASSERT_NE(a, nullptr) << lib.error();
    EXPECT_EQ(a->pixelSize(), 24);
    EXPECT_GT(a->lineHeight(), 24);
    EXPECT_GT(a->measure("Dag 1"), 40);
    EXPECT_GT(a->measure("MMMM"), a->measure("iiii"));
    // Swedish letters have their own glyphs, not the '?' stand-in.
    EXPECT_NE(a->measure("å"), a->measure("?"));
    std::vector<GlyphQuad> q;
    a->layout("Håll dig gömd", {0, 0}, {400, 40}, UiDrawItem::Align::Left, true, q);
    // 4 + 3 + 4 letters. Counting bytes would give 13, since å and ö take two each in UTF-8.
    EXPECT_EQ(q.size(), 11u) << "one quad per visible glyph, none for spaces";
    // Sizes are cached per face and whole pixel; bold is another face.
    EXPECT_EQ(lib.atlas(false, 24.2f), a);
    FontAtlas* bold = lib.atlas(true, 24);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold, a);
    EXPECT_GT(bold->measure("Morva"), a->measure("Morva"));
    EXPECT_GT(lib.atlas(false, 96)->width(), a->width()) << "large text gets a larger atlas";
}

TEST(Font, WrapsAlignsAndCentresInTheRectangle) {
    FontLibrary lib;
    FontAtlas* a = lib.atlas(false, 20);
    ASSERT_NE(a, nullptr) << lib.error();
    const std::string text = "the old woman hears every sound in the house";
    const float width = a->measure("the old woman");
    // The extra pixel keeps rounding from pushing the last word of a line that just fits onto the
    // next.
    auto lines = a->wrapLines(text, width + 1, true);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "the old woman");
    for (const auto& l : lines) EXPECT_LE(a->measure(l), width + 1) << l;
    EXPECT_EQ(a->wrapLines(text, width, false).size(), 1u) << "no wrapping when not asked";
    EXPECT_EQ(a->wrapLines("one\ntwo", 1000, false).size(), 2u) << "newlines always break";

    struct Case {
        UiDrawItem::Align align;
        // Left edge in a rectangle from x = 100 to 300, whose middle is 200.
        float expectedLeft;
    };
    const float w = a->measure("Hi");
    const Case cases[] = {
        {UiDrawItem::Align::Left, 100}, {UiDrawItem::Align::Center, 200 - w / 2}, {UiDrawItem::Align::Right, 300 - w}};
    for (const Case& c : cases) {
        std::vector<GlyphQuad> q;
        a->layout("Hi", {100, 50}, {300, 150}, c.align, true, q);
        ASSERT_EQ(q.size(), 2u);
        // A glyph's ink need not begin exactly where its advance does, hence the few pixels of
        // slack.
        EXPECT_NEAR(q[0].min.x, c.expectedLeft, 3) << static_cast<int>(c.align);
        // One line is centred vertically: its glyphs sit around y = 100.
        EXPECT_LT(q[0].min.y, 100);
        EXPECT_GT(q[0].max.y, 100);
        EXPECT_GT(q[0].uvMin.y, q[0].uvMax.y) << "atlas rows run top-down: a glyph's foot has the larger v";
    }
    // A block taller than its rectangle starts at the top instead.
    std::vector<GlyphQuad> q;
    a->layout("a\nb\nc\nd", {0, 0}, {100, 20}, UiDrawItem::Align::Left, true, q);
    ASSERT_EQ(q.size(), 4u);
    EXPECT_LE(q[0].max.y, 20.5f);
    // y grows upwards, so the fourth line lies below the first and runs out at the bottom.
    EXPECT_LT(q[3].min.y, q[0].min.y);
}

TEST(Font, MalformedUtf8BecomesReplacementCharacters) {
    // Two bytes make one character: 0x03 shifted up by six bits, plus 0x25, is 0xE5.
    EXPECT_EQ(decodeUtf8("a\xC3\xA5"), (std::vector<uint32_t>{'a', 0xE5}));
    EXPECT_EQ(decodeUtf8("\xE2\x80\xA6"), (std::vector<uint32_t>{0x2026}));
    // A lead byte with nothing after it gives one replacement and must not read past the end.
    EXPECT_EQ(decodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));
    // Only the bad byte is replaced and the b after it survives. The literal is split because the
    // b would otherwise be read as another hex digit.
    EXPECT_EQ(decodeUtf8("\xFF"
                         "b"),
              (std::vector<uint32_t>{0xFFFD, 'b'}));
}
