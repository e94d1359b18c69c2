#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiDrawList.h"

namespace morva {

// One glyph placed on screen: pixels from the lower-left corner, and its
// place in the atlas (v = 0 at the atlas's top row).
struct GlyphQuad {
    Vec2 min, max;
    Vec2 uvMin, uvMax;
};

// A TrueType font rasterised at one pixel size into a single-channel atlas:
// printable ASCII, Latin-1 (Swedish letters included), dashes, quotes,
// ellipsis, bullet and arrows. Works without any graphics context.
class FontAtlas {
public:
    static std::unique_ptr<FontAtlas> bake(const std::vector<unsigned char>& ttf, float pixelSize, std::string& error);
    ~FontAtlas();

    float pixelSize() const { return pixelSize_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    float ascent() const { return ascent_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& bitmap() const { return bitmap_; }

    // Width in pixels of one line of UTF-8 text.
    float measure(const std::string& utf8) const;
    // Lines of text inside the rectangle: wrapped at spaces when wrap is set
    // (and at '\n' always), each line aligned, the block centred vertically
    // (from the top when it does not fit).
    void layout(const std::string& utf8, Vec2 min, Vec2 max, UiDrawItem::Align align, bool wrap,
                std::vector<GlyphQuad>& out) const;
    std::vector<std::string> wrapLines(const std::string& utf8, float maxWidth, bool wrap) const;

    unsigned int glTexture = 0; // set by whoever uploads the atlas

private:
    FontAtlas() = default;
    int glyphIndex(uint32_t codepoint) const;
    float advance(uint32_t codepoint) const;

    float pixelSize_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> bitmap_;
    struct Packed;
    std::vector<Packed> glyphs_;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& s);

// The game's fonts at the sizes asked for, the most recent few kept.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    // Atlas of the regular or bold face at this size (rounded to whole
    // pixels); null when the font file cannot be read (reason in error()).
    FontAtlas* atlas(bool bold, float pixelSize);
    const std::string& error() const { return error_; }
    // Called for each atlas dropped from the cache (to free its texture).
    void (*onEvict)(FontAtlas&) = nullptr;
    void clear();

    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

private:
    bool loadFace(bool bold);
    std::vector<unsigned char> faces_[2];
    bool tried_[2] = {false, false};
    struct Cached {
        bool bold;
        int size;
        std::unique_ptr<FontAtlas> atlas;
    };
    std::list<Cached> cache_; // most recently used first
    std::string error_;
};

} // namespace morva
