/*
 * Builds and applies the coverage masks that age lettering, and composites them into images. Masks
 * are made or altered first (scratches, weather, shifted), then layer paints a colour through
 * them; drips reads the finished ink to find where runs can hang and draws straight into the
 * image. Random choices come from the caller's Rng, so the order of calls affects the result.
 */
#include "assetgen/Lettering.h"

#include "assetgen/TextureRecipes.h"

#include <algorithm>
#include <cmath>

namespace morva::assetgen {

Coverage scratches(int width, int height, Rng& rng, const ScratchStyle& style) {
    // White at zero alpha: strokes build up alpha, which is what gets copied out as coverage.
    // Wrapping is off so a stroke leaving one edge does not return at the other.
    Image canvas(width, height, {1, 1, 1, 0});
    canvas.setWrap(false);
    for (int i = 0; i < style.count; ++i) {
        const Vec2 mid{rng.range(style.boxMin.x, style.boxMax.x), rng.range(style.boxMin.y, style.boxMax.y)};
        const float len = rng.range(style.minLength, style.maxLength);
        const float ang = rng.range(-style.maxAngle, style.maxAngle);
        const Vec2 dir{std::cos(ang), std::sin(ang)};
        const Vec2 normal{-dir.y, dir.x};
        // A gentle bow and a little shake: a nail dragged by hand.
        const float bow = rng.range(-0.04f, 0.04f) * len;
        std::vector<Vec2> pts;
        // About one piece per 12 px: a length of 100 gives 8 pieces and 9 points. Short scratches
        // still get 2, so the bow has a middle point.
        const int pieces = std::max(2, int(len / 12.0f));
        for (int k = 0; k <= pieces; ++k) {
            const float t = float(k) / float(pieces);
            const float s = t - 0.5f;
            // s runs from -0.5 to 0.5, so the bow term is 0 at both ends and peaks in the middle.
            pts.push_back(mid + dir * (s * len) + normal * (bow * (1.0f - 4.0f * s * s) + rng.range(-0.4f, 0.4f)));
        }
        strokePath(canvas, pts, style.width * rng.range(0.8f, 1.4f), style.width * 0.3f, {1, 1, 1, 1},
                   rng.range(0.6f, 1.0f));
    }
    Coverage out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.ref(x, y) = canvas.at(x, y).a;
    return out;
}

void weather(Coverage& ink, Rng& rng, float holes, const Coverage* cuts) {
    const int w = ink.width(), h = ink.height();
    const Noise n(seedOf(rng));
    const std::uint32_t speckSeed = seedOf(rng);
    // Cells of about 16 px, whatever the image size.
    const int fx = std::max(2, w / 16), fy = std::max(2, h / 16);
    // More holes means a lower threshold: 0.1 gives 0.45, with wear ramping up to 0.57. Full wear
    // still keeps 0.35 of the ink.
    const float threshold = 0.55f - holes;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float& c = ink.ref(x, y);
            if (c <= 0) continue;
            const float wear = n.fbm((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h), fx, fy, 3);
            float keep = 1.0f - 0.65f * smoothstepf(threshold, threshold + 0.12f, wear);
            if (hashUnit(x, y, speckSeed) > 0.985f) keep *= 0.35f;
            // A full-strength cut leaves 0.15 of what wear and specks kept.
            if (cuts) keep *= 1.0f - 0.85f * cuts->at(x, y);
            c *= keep;
        }
}

// Pulls from the source position, so positive dx moves right and positive dy down. Vacated pixels
// become 0 because at() reads 0 outside.
Coverage shifted(const Coverage& c, int dx, int dy) {
    Coverage out(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) out.ref(x, y) = c.at(x - dx, y - dy);
    return out;
}

void layer(Image& img, const Coverage& cover, Color c, float opacity) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const float a = cover.at(x, y) * opacity;
            if (a > 0) img.blend(x, y, c, a);
        }
}

void layer(Image& img, const Coverage& cover, const std::function<Color(int, int)>& colour, float opacity) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const float a = cover.at(x, y) * opacity;
            // colour is called just for covered pixels.
            if (a > 0) img.blend(x, y, colour(x, y), a);
        }
}

void clearBorder(Image& img, int margin) {
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance to the nearest edge: with margin 4 the factors are 0, 0.25, 0.5 and 0.75. A
            // margin of 0 skips every pixel, so the division is not reached.
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            if (edge >= margin) continue;
            Color& c = img.at(x, y);
            c.a *= float(edge) / float(margin);
        }
}

void drips(Image& img, const Coverage& ink, Rng& rng, int count, float maxLength, Color blood) {
    // Candidate spots: solid ink with nothing just below it.
    std::vector<Vec2> spots;
    for (int y = 1; y + 2 < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            if (ink.at(x, y) > 0.8f && ink.at(x, y + 2) < 0.05f && ink.at(x - 2, y) > 0.8f && ink.at(x + 2, y) > 0.8f)
                spots.push_back({float(x) + 0.5f, float(y) + 1.0f});
    if (spots.empty()) return;
    for (int i = 0; i < count; ++i) {
        // Spots are drawn with replacement, so two runs may share one.
        Vec2 p = spots[std::size_t(rng.below(int(spots.size())))];
        std::vector<Vec2> run{p};
        const float len = rng.range(maxLength * 0.3f, maxLength);
        // Steps of 3 px, rounded up: a len of 10 takes four steps and ends 12 px down.
        for (float t = 0; t < len; t += 3) {
            p = p + Vec2{rng.range(-0.4f, 0.4f), 3};
            run.push_back(p);
        }
        const float width = rng.range(2.5f, 4.5f);
        strokePath(img, run, width, width * 0.6f, blood, 0.9f);
        // p is now the end of the run, so the disc forms a bead at its tip.
        fillDisc(img, p, width * 0.45f, blood, 0.9f);
    }
}

} // namespace morva::assetgen
