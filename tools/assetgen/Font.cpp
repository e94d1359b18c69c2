/*
 * Draws lines of text into a coverage map with stb_truetype and blurs such maps. A font is loaded
 * once per face and measured by its capital H, so callers give sizes as cap heights in pixels.
 * Drawing first checks the text and looks up its glyphs, then lays out the line, shrinks it if it
 * is too wide, and finally rasterises each glyph at its subpixel position. Layout and rasterising
 * must use the same scale for the centring to hold.
 */
#include "assetgen/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <stb_truetype.h>

namespace morva::assetgen {

namespace {

const char* const kFontPackage = "fonts-dejavu-core";
const char* const kFontDir = "/usr/share/fonts/truetype/dejavu";

struct Placed {
    int glyph = 0;
    float x = 0; // pen position in pixels from the line start
};

// Averages each row over 2r+1 pixels with a sliding sum, so the cost doesn't grow with r. Pixels
// outside the row count as zero but the divisor stays the same, so values fade towards the
// borders.
void boxBlurRows(const std::vector<float>& src, std::vector<float>& dst, int w, int h, int r) {
    const float norm = 1.0f / float(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        const float* row = src.data() + std::size_t(y) * std::size_t(w);
        float* out = dst.data() + std::size_t(y) * std::size_t(w);
        float sum = 0;
        for (int x = -r; x <= r; ++x) sum += (x >= 0 && x < w) ? row[x] : 0.0f;
        for (int x = 0; x < w; ++x) {
            out[x] = sum * norm;
            // Moves the window on by one: with r = 1 at x = 3 it covers 2 to 4, so pixel 5 enters
            // and pixel 2 leaves.
            const int add = x + r + 1, drop = x - r;
            if (add < w) sum += row[add];
            if (drop >= 0) sum -= row[drop];
        }
    }
}

// Swaps rows and columns, which lets the row blur serve for the vertical direction too; the result
// has rows of length h.
std::vector<float> transpose(const std::vector<float>& v, int w, int h) {
    std::vector<float> t(v.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t[std::size_t(x) * std::size_t(h) + std::size_t(y)] = v[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    return t;
}

} // namespace

Coverage blur(const Coverage& c, int radius) {
    Coverage out = c;
    if (radius <= 0) return out;
    const int w = c.width(), h = c.height();
    // Three box passes come close to a Gaussian. Radius 6 gives r = 3, which spreads ink up to 9
    // pixels in each direction; the minimum of 1 keeps a small radius from doing nothing.
    const int r = std::max(1, int(std::lround(float(radius) / std::sqrt(3.0f))));
    std::vector<float> a = c.values(), b(a.size());
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurRows(a, b, w, h, r);
        // After each swap a holds the newest result and b is scratch space.
        std::swap(a, b);
    }
    a = transpose(a, w, h);
    for (int pass = 0; pass < 3; ++pass) {
        // Width and height trade places here because the map is transposed.
        boxBlurRows(a, b, h, w, r);
        std::swap(a, b);
    }
    out.values() = transpose(a, h, w);
    return out;
}

std::filesystem::path fontPath(FontFace face) {
    const std::filesystem::path dir = kFontDir;
    switch (face) {
        case FontFace::Sans: return dir / "DejaVuSans.ttf";
        case FontFace::SansBold: return dir / "DejaVuSans-Bold.ttf";
        case FontFace::SerifBold: return dir / "DejaVuSerif-Bold.ttf";
    }
    throw std::logic_error("unknown font face");
}

Font::Font(const std::filesystem::path& file) : file_(file), info_(std::make_unique<stbtt_fontinfo>()) {
    const std::string where = file.string() + " (installed by the Debian package " + kFontPackage + ")";
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open font " + where);
    // stb_truetype keeps a pointer into these bytes rather than a copy, so data_ must stay
    // unchanged for as long as info_ is used.
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info_.get(), data_.data(), offset))
        throw std::runtime_error("not a usable TrueType font: " + where);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Glyph 0 means the font lacks the character. The top of the H's box, in font units above the
    // baseline, becomes the cap height that later scales rest on.
    const int h = stbtt_FindGlyphIndex(info_.get(), 'H');
    if (h == 0 || !stbtt_GetGlyphBox(info_.get(), h, &x0, &y0, &x1, &y1) || y1 <= 0)
        throw std::runtime_error("font has no capital letters: " + where);
    capUnits_ = float(y1);
}

// Defined here, where stbtt_fontinfo is a complete type, as the unique_ptr needs that to delete
// it.
Font::~Font() = default;

const Font& Font::get(FontFace face) {
    // Function-local statics: loaded once, thread-safe; a failed load throws
    // and is retried (and fails again, with the same message) on the next call.
    switch (face) {
        // Each face has its own static, so asking for one doesn't load the others.
        case FontFace::Sans: {
            static const Font f(fontPath(face));
            return f;
        }
        case FontFace::SansBold: {
            static const Font f(fontPath(face));
            return f;
        }
        case FontFace::SerifBold: {
            static const Font f(fontPath(face));
            return f;
        }
    }
    throw std::logic_error("unknown font face");
}

// Centres the line on the given point and returns the shrink factor, 1 when the text fitted. Empty
// text draws nothing, and a maxWidth of zero or less means no limit.
float Font::draw(Coverage& into, std::string_view text, Vec2 centre, float capPx, float maxWidth,
                 float tracking) const {
    const stbtt_fontinfo* info = info_.get();
    std::vector<int> glyphs;
    for (char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        if (code < 32 || code > 126)
            throw std::runtime_error("lettering supports printable ASCII only: \"" + std::string(text) + "\"");
        const int g = stbtt_FindGlyphIndex(info, code);
        // A missing space is tolerated, since it has no ink to draw.
        if (g == 0 && code != ' ')
            throw std::runtime_error(file_.string() + " has no glyph for '" + std::string(1, ch) + "'");
        glyphs.push_back(g);
    }
    if (glyphs.empty()) return 1.0f;

    // Lay the line out at a scale, giving pen positions and the ink extent.
    auto layout = [&](float scale, std::vector<Placed>& placed, float& inkLeft, float& inkRight) {
        placed.clear();
        // The extent starts inverted, so a line without ink keeps right below left, which the
        // check after layout relies on.
        inkLeft = 1e9f;
        inkRight = -1e9f;
        float pen = 0;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const int g = glyphs[i];
            placed.push_back({g, pen});
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(info, g, scale, scale, pen - std::floor(pen), 0, &x0, &y0, &x1, &y1);
            if (x1 > x0) {
                inkLeft = std::min(inkLeft, std::floor(pen) + float(x0));
                inkRight = std::max(inkRight, std::floor(pen) + float(x1));
            }
            int advance = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(info, g, &advance, &lsb);
            // Tracking is a fraction of the cap height: 0.1 at 20 pixel capitals adds 2 pixels
            // after each glyph.
            pen += float(advance) * scale + tracking * capUnits_ * scale;
            if (i + 1 < glyphs.size()) pen += float(stbtt_GetGlyphKernAdvance(info, g, glyphs[i + 1])) * scale;
        }
    };

    float scale = capPx / capUnits_;
    std::vector<Placed> placed;
    float inkLeft = 0, inkRight = 0;
    layout(scale, placed, inkLeft, inkRight);
    float fit = 1.0f;
    if (inkRight - inkLeft > maxWidth && maxWidth > 0) {
        // Ink 400 wide with a limit of 200 gives 0.4975. The small margin allows for glyph boxes
        // being rounded to whole pixels, which is also why the line is laid out again instead of
        // scaling the old extent.
        fit = maxWidth / (inkRight - inkLeft) * 0.995f;
        scale *= fit;
        layout(scale, placed, inkLeft, inkRight);
    }
    if (inkRight < inkLeft) return fit; // only spaces

    const float cap = capUnits_ * scale;
    // Centres the visible ink rather than the pen advances, so side bearings and trailing tracking
    // don't shift the text.
    const float originX = centre.x - (inkLeft + inkRight) * 0.5f;
    // Rows grow downwards, so the baseline lies half a cap height below the centre. Descenders
    // hang below it and don't affect the placing.
    const float baseline = centre.y + cap * 0.5f;
    std::vector<unsigned char> bitmap;
    for (const Placed& p : placed) {
        const float gx = originX + p.x;
        // Splits the position into a whole pixel and a fraction: 20.75 becomes 20 and 0.75. The
        // fraction goes to the rasteriser, the whole part is added back when plotting.
        const float fx = std::floor(gx), fy = std::floor(baseline);
        const float sx = gx - fx, sy = baseline - fy;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(info, p.glyph, scale, scale, sx, sy, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) continue;
        bitmap.assign(std::size_t(w) * std::size_t(h), 0);
        stbtt_MakeGlyphBitmapSubpixel(info, bitmap.data(), w, h, w, scale, scale, sx, sy, p.glyph);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int px = int(fx) + x0 + x, py = int(fy) + y0 + y;
                // Parts of a glyph outside the map are clipped pixel by pixel.
                if (px < 0 || py < 0 || px >= into.width() || py >= into.height()) continue;
                float& d = into.ref(px, py);
                // Taking the larger value keeps overlapping glyphs from adding up beyond full
                // coverage and leaves earlier ink in place.
                d = std::max(d, float(bitmap[std::size_t(y) * std::size_t(w) + std::size_t(x)]) / 255.0f);
            }
    }
    return fit;
}

} // namespace morva::assetgen
