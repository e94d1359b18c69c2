/*
 * Bakes a TrueType face into a single-channel bitmap and turns UTF-8 text into screen quads that
 * point into it. A glyph is found by its place in kRanges: baking fills the slots in table order
 * and lookup counts through the same table. Layout splits the text into lines, measures each one
 * and walks a pen along it. The library keeps baked atlases by face and whole pixel size, the
 * latest used in front.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace morva {

namespace {
struct Range {
    uint32_t first, count;
};
// What the game's texts need: ASCII, Latin-1, typographic punctuation, arrows.
constexpr Range kRanges[] = {{32, 95},    {160, 96},   {0x2013, 2}, {0x2018, 7},
                             {0x2020, 3}, {0x2026, 1}, {0x20AC, 1}, {0x2190, 4}};
constexpr size_t kMaxCached = 16;
} // namespace

// Wraps the stb type so that the header needs no stb include; the destructor stands below it
// because the vector needs the full type.
struct FontAtlas::Packed {
    stbtt_packedchar c;
};

FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::bake(const std::vector<unsigned char>& ttf, float pixelSize, std::string& error) {
    stbtt_fontinfo info;
    // The empty test comes first, since stb reads the header bytes without knowing the buffer's
    // length.
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "not a TrueType font";
        return nullptr;
    }
    std::unique_ptr<FontAtlas> a(new FontAtlas());
    a->pixelSize_ = pixelSize;
    // Sizes are em sizes, as type sizes usually are.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
    int asc = 0, desc = 0, gap = 0;
    // stb gives the descent as a negative number for below the baseline, which is why lineHeight()
    // subtracts it.
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    a->ascent_ = static_cast<float>(asc) * scale;
    a->descent_ = static_cast<float>(desc) * scale;
    a->lineGap_ = static_cast<float>(gap) * scale;

    size_t total = 0;
    for (const Range& r : kRanges) total += r.count;
    std::vector<stbtt_packedchar> chars(total);
    // Start from an estimate of the area and grow until everything fits.
    const float cell = pixelSize * 1.25f + 2;
    // At 16 px a cell is 22, so 209 glyphs need about 80,900 texels: 256 x 256 is too small and
    // the first try is 512.
    int side = 64;
    while (static_cast<float>(side) * static_cast<float>(side) < cell * cell * static_cast<float>(total) * 0.8f)
        side *= 2;
    for (int attempt = 0; attempt < 4; ++attempt, side *= 2) {
        if (side > 4096) break;
        a->width_ = a->height_ = side;
        a->bitmap_.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, a->bitmap_.data(), side, side, 0, 1, nullptr)) continue;
        std::vector<stbtt_pack_range> ranges;
        size_t offset = 0;
        for (const Range& r : kRanges) {
            stbtt_pack_range pr{};
            // Asks for em sizes, so the glyphs match the metrics scaled above.
            pr.font_size = STBTT_POINT_SIZE(pixelSize);
            pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
            pr.num_chars = static_cast<int>(r.count);
            pr.chardata_for_range = chars.data() + offset;
            offset += r.count;
            ranges.push_back(pr);
        }
        const int ok = stbtt_PackFontRanges(&pc, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&pc);
        if (ok) {
            for (auto& c : chars) a->glyphs_.push_back({c});
            return a;
        }
    }
    error = "glyphs at " + std::to_string(pixelSize) + " px do not fit an atlas";
    return nullptr;
}

// Adds up the lengths of the runs before the one that holds the code point: U+00E5 is 95 + (229 -
// 160) = slot 164. A tab takes the space's glyph and an unknown character the question mark's; the
// test for '?' keeps that fallback from calling itself without end.
int FontAtlas::glyphIndex(uint32_t cp) const {
    int base = 0;
    for (const Range& r : kRanges) {
        if (cp >= r.first && cp < r.first + r.count) return base + static_cast<int>(cp - r.first);
        base += static_cast<int>(r.count);
    }
    if (cp == '\t') return glyphIndex(' ');
    return cp == '?' ? -1 : glyphIndex('?');
}

float FontAtlas::advance(uint32_t cp) const {
    const int i = glyphIndex(cp);
    return i < 0 ? 0 : glyphs_[static_cast<size_t>(i)].c.xadvance;
}

float FontAtlas::measure(const std::string& utf8) const {
    float w = 0;
    for (uint32_t cp : decodeUtf8(utf8)) w += advance(cp);
    return w;
}

std::vector<std::string> FontAtlas::wrapLines(const std::string& utf8, float maxWidth, bool wrap) const {
    std::vector<std::string> lines;
    size_t start = 0;
    // <= rather than <, so that empty text gives one empty line and "a\n" gives "a" and an empty
    // one.
    while (start <= utf8.size()) {
        size_t nl = utf8.find('\n', start);
        const std::string para = utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!wrap || measure(para) <= maxWidth) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                const std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                const std::string candidate = line.empty() ? word : line + " " + word;
                // A word wider than the rectangle still gets a line of its own, unbroken; the
                // space at a break is dropped.
                if (!line.empty() && measure(candidate) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

void FontAtlas::layout(const std::string& utf8, Vec2 min, Vec2 max, UiDrawItem::Align align, bool wrap,
                       std::vector<GlyphQuad>& out) const {
    const std::vector<std::string> lines = wrapLines(utf8, max.x - min.x, wrap);
    const float lh = lineHeight();
    const float blockH = lh * static_cast<float>(lines.size());
    const float rectH = max.y - min.y;
    // With y upwards, a 40 px block in a rectangle from 0 to 100 starts at 50 + 20 = 70.
    const float top = blockH <= rectH ? (min.y + max.y) * 0.5f + blockH * 0.5f : max.y;
    float baseline = std::round(top - ascent_);
    for (const std::string& line : lines) {
        const float w = measure(line);
        float x = min.x;
        if (align == UiDrawItem::Align::Center) x = (min.x + max.x - w) * 0.5f;
        else if (align == UiDrawItem::Align::Right) x = max.x - w;
        float penX = std::round(x), penY = 0;
        for (uint32_t cp : decodeUtf8(line)) {
            const int gi = glyphIndex(cp);
            if (gi < 0) continue;
            // The last argument snaps the quad to whole pixels while penX keeps its fraction, so
            // rounding does not add up along the line. A space moves the pen too, though its empty
            // quad is not kept.
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(&glyphs_[static_cast<size_t>(gi)].c, width_, height_, 0, &penX, &penY, &q, 1);
            // stb lays out downwards from the baseline; the screen counts upwards.
            if (q.x1 > q.x0 && q.y1 > q.y0)
                out.push_back({{q.x0, baseline - q.y1}, {q.x1, baseline - q.y0}, {q.s0, q.t1}, {q.s1, q.t0}});
        }
        baseline -= lh;
    }
}

// The lead byte gives the length and the top bits, then each following byte adds six: C3 A5 is 3 *
// 64 + 37 = 229.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 0x6) len = 2, cp = c & 0x1F;
        else if ((c >> 4) == 0xE) len = 3, cp = c & 0x0F;
        else if ((c >> 3) == 0x1E) len = 4, cp = c & 0x07;
        else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Steps over one byte only, so that a good character after a broken sequence is still
        // read.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

bool FontLibrary::loadFace(bool bold) {
    const int i = bold ? 1 : 0;
    // A failed read is remembered as well, so a missing file is not opened again for each text.
    if (!tried_[i]) {
        tried_[i] = true;
        std::ifstream f(bold ? kBoldPath : kRegularPath, std::ios::binary);
        faces_[i].assign(std::istreambuf_iterator<char>(f), {});
        if (faces_[i].empty()) error_ = std::string("cannot read the font ") + (bold ? kBoldPath : kRegularPath);
    }
    return !faces_[i].empty();
}

FontAtlas* FontLibrary::atlas(bool bold, float pixelSize) {
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 6, 256);
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (it->bold == bold && it->size == size) {
            // Moves the list node without touching the atlas, so pointers handed out earlier stay
            // good until it is evicted.
            cache_.splice(cache_.begin(), cache_, it);
            return cache_.front().atlas.get();
        }
    if (!loadFace(bold)) {
        if (bold) return atlas(false, pixelSize); // regular rather than nothing
        return nullptr;
    }
    std::string err;
    auto a = FontAtlas::bake(faces_[bold ? 1 : 0], static_cast<float>(size), err);
    if (!a) {
        error_ = err;
        return nullptr;
    }
    cache_.push_front({bold, size, std::move(a)});
    // Evicts from the back, never the atlas just added; onEvict runs first, while the atlas still
    // exists.
    while (cache_.size() > kMaxCached) {
        if (onEvict) onEvict(*cache_.back().atlas);
        cache_.pop_back();
    }
    return cache_.front().atlas.get();
}

// The destructor does not call onEvict, so textures are handed back only by this call or by
// eviction.
void FontLibrary::clear() {
    for (auto& c : cache_)
        if (onEvict) onEvict(*c.atlas);
    cache_.clear();
}

} // namespace morva
