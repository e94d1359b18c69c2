/*
 * Builds repeating noise from integer hashes and draws soft-edged shapes into images. Noise
 * reduces lattice coordinates modulo a period before hashing them, so opposite image edges see the
 * same random values. The stroke and disc routines turn a pixel distance into a coverage from 0 to
 * 1 and blend one colour with it; blood and cracks feed them random paths. Those two advance the
 * caller's Rng, so the number and order of their draws affect whatever is drawn afterwards.
 */
#include "assetgen/TextureKit.h"

#include <algorithm>
#include <numbers>

namespace morva::assetgen {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// C++ remainders keep the sign of v: -1 with n = 8 stays -1 and needs the extra 8 to become 7. n
// must be positive.
int wrapInt(int v, int n) {
    v %= n;
    return v < 0 ? v + n : v;
}

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float segmentDistance(Vec2 p, Vec2 a, Vec2 b, float& along) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // A segment of zero length would divide by zero, so it gives along = 0 and the distance to a.
    along = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return length(ap - ab * along);
}

} // namespace

std::uint32_t hash3(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= std::uint32_t(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

namespace {

struct GradientTable {
    Vec2 g[256];
    GradientTable() {
        for (int i = 0; i < 256; ++i) g[i] = {std::cos(float(i) * kTau / 256.0f), std::sin(float(i) * kTau / 256.0f)};
    }
};
const GradientTable kGradients;

} // namespace

// Both periods must be positive. Unit gradients reach at most about 0.707 in 2D, so the final
// factor, the square root of 2, stretches the result to about 1.
float Noise::perlin(float x, float y, int periodX, int periodY) const {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = x - fx, ty = y - fy;
    auto grad = [&](int cx, int cy, float dx, float dy) {
        // Wrapping each corner rather than the point lets x = 7.5 with period 8 blend corner 7
        // with corner 0.
        const Vec2 g = kGradients.g[hash3(wrapInt(cx, periodX), wrapInt(cy, periodY), seed_) >> 24];
        return g.x * dx + g.y * dy;
    };
    const float n00 = grad(ix, iy, tx, ty);
    const float n10 = grad(ix + 1, iy, tx - 1, ty);
    const float n01 = grad(ix, iy + 1, tx, ty - 1);
    const float n11 = grad(ix + 1, iy + 1, tx - 1, ty - 1);
    const float u = fade(tx), v = fade(ty);
    const float a = n00 + (n10 - n00) * u;
    const float b = n01 + (n11 - n01) * u;
    return (a + (b - a) * v) * 1.41421356f;
}

// Frequency and period double together, which keeps each octave tileable. Dividing by the summed
// amplitudes, 1.875 for four octaves at gain 0.5, restores the range of one octave. With zero
// octaves this would be 0 / 0.
float Noise::fbm(float u, float v, int freqX, int freqY, int octaves, float gain) const {
    float sum = 0, amp = 1, norm = 0;
    int fx = freqX, fy = freqY;
    for (int o = 0; o < octaves; ++o) {
        // Gradient noise is zero at lattice points, so without a shift all octaves would vanish
        // together at u = v = 0.
        const float off = float(o) * 17.31f;
        sum += amp * perlin(u * float(fx) + off, v * float(fy) + off, fx, fy);
        norm += amp;
        amp *= gain;
        fx *= 2;
        fy *= 2;
    }
    return sum / norm;
}

float Noise::ridged(float u, float v, int freq, int octaves) const {
    float sum = 0, amp = 1, norm = 0;
    int f = freq;
    for (int o = 0; o < octaves; ++o) {
        const float off = float(o) * 31.7f;
        sum += amp * (1.0f - std::abs(perlin(u * float(f) + off, v * float(f) + off, f, f)));
        norm += amp;
        amp *= 0.5f;
        f *= 2;
    }
    return sum / norm;
}

// Searches the 3 x 3 cells around the sample, each holding one point. A jitter of 0.9 keeps that
// point between 0.05 and 0.95 of its cell on both axes.
Cell Noise::worley(float u, float v, int freqX, int freqY, float jitter) const {
    const float x = u * float(freqX), y = v * float(freqY);
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    Cell c;
    c.f1 = c.f2 = 1e9f;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = ix + dx, cy = iy + dy;
            // The wrapped cell picks the random values and the unwrapped one places the point, so
            // the pattern repeats while distances across the edge stay short.
            const int wx = wrapInt(cx, freqX), wy = wrapInt(cy, freqY);
            const std::uint32_t h = hash3(wx, wy, seed_ ^ 0xA5A5A5u);
            const float px = float(cx) + 0.5f + jitter * (float(h & 0xFFFF) / 65535.0f - 0.5f);
            const float py = float(cy) + 0.5f + jitter * (float(h >> 16) / 65535.0f - 0.5f);
            const float d = std::hypot(px - x, py - y);
            if (d < c.f1) {
                c.f2 = c.f1;
                c.f1 = d;
                c.id = hash3(wx, wy, seed_ ^ 0x5A5A5Au);
                c.point = {px / float(freqX), py / float(freqY)};
            } else if (d < c.f2) {
                c.f2 = d;
            }
        }
    return c;
}

void paint(Image& img, const std::function<Color(int, int, float, float)>& fn) {
    const float w = float(img.width()), h = float(img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.at(x, y) = fn(x, y, (float(x) + 0.5f) / w, (float(y) + 0.5f) / h);
}

// Keeps the smallest signed distance over all segments and blends a pixel once, so joints don't
// build up opacity. Pixels past the border go to blend unchanged; wrapping at the edges depends on
// it.
void strokePath(Image& img, const std::vector<Vec2>& pts, float widthStart, float widthEnd, Color c, float opacity) {
    if (pts.size() < 2) return;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Vec2 p : pts) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const float pad = std::max(widthStart, widthEnd) * 0.5f + 2.0f;
    // Cumulative lengths, for the taper.
    std::vector<float> cum(pts.size(), 0.0f);
    for (std::size_t i = 1; i < pts.size(); ++i) cum[i] = cum[i - 1] + length(pts[i] - pts[i - 1]);
    // The floor avoids 0 / 0 when all points coincide.
    const float total = std::max(cum.back(), 1e-3f);
    for (int y = int(std::floor(minY - pad)); y <= int(std::ceil(maxY + pad)); ++y)
        for (int x = int(std::floor(minX - pad)); x <= int(std::ceil(maxX + pad)); ++x) {
            const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            float best = 1e9f;
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                float along = 0;
                const float d = segmentDistance(p, pts[i], pts[i + 1], along);
                // Position along the whole path, not this segment: tapering from 4 to 1, the
                // halfway point has width 2.5.
                const float s = (cum[i] + along * (cum[i + 1] - cum[i])) / total;
                best = std::min(best, d - mixf(widthStart, widthEnd, s) * 0.5f);
            }
            const float cover = std::clamp(0.5f - best, 0.0f, 1.0f);
            if (cover > 0) img.blend(x, y, c, cover * opacity);
        }
}

void strokeLine(Image& img, Vec2 a, Vec2 b, float width, Color c, float opacity) {
    strokePath(img, {a, b}, width, width, c, opacity);
}

void fillDisc(Image& img, Vec2 centre, float radius, Color c, float opacity, float softness) {
    const float pad = radius + softness + 1.0f;
    for (int y = int(std::floor(centre.y - pad)); y <= int(std::ceil(centre.y + pad)); ++y)
        for (int x = int(std::floor(centre.x - pad)); x <= int(std::ceil(centre.x + pad)); ++x) {
            const float d = length(Vec2{float(x) + 0.5f, float(y) + 0.5f} - centre);
            // softness is the ramp width in pixels, centred on the radius: radius 10 and softness
            // 1 give 1 at 9.5 and 0 at 10.5.
            const float cover = std::clamp((radius - d) / std::max(softness, 1e-3f) + 0.5f, 0.0f, 1.0f);
            if (cover > 0) img.blend(x, y, c, cover * opacity);
        }
}

// Measures to a box shrunk by radius, then takes radius off again. With halfSize 10 x 5 and radius
// 2, point (12, 0) gives qx = 4, qy = -3 and distance 2.
float roundBoxDistance(Vec2 p, Vec2 halfSize, float radius) {
    const float qx = std::abs(p.x) - halfSize.x + radius;
    const float qy = std::abs(p.y) - halfSize.y + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

void bloodSplatter(Image& img, Rng& rng, Vec2 centre, float size, bool drips) {
    const Color wet = rgb(0.36f, 0.015f, 0.02f, 0.95f);
    const Color dry = rgb(0.16f, 0.01f, 0.01f, 0.97f);
    // Blob outline: a few random harmonics of the angle.
    float phase[5], amp[5];
    for (int i = 0; i < 5; ++i) {
        phase[i] = rng.range(0.0f, kTau);
        amp[i] = rng.range(0.04f, 0.16f) / float(i + 1) * 2.0f;
    }
    const float pad = size * 1.6f + 2.0f;
    for (int y = int(centre.y - pad); y <= int(centre.y + pad); ++y)
        for (int x = int(centre.x - pad); x <= int(centre.x + pad); ++x) {
            const Vec2 d = Vec2{float(x) + 0.5f, float(y) + 0.5f} - centre;
            const float dist = length(d);
            const float ang = std::atan2(d.y, d.x);
            float r = 1.0f;
            // Whole multiples of the angle, 2 to 6, make the outline meet itself where atan2 jumps
            // from pi to -pi.
            for (int i = 0; i < 5; ++i) r += amp[i] * std::sin(float(i + 2) * ang + phase[i]);
            r *= size;
            const float cover = std::clamp(r - dist + 0.5f, 0.0f, 1.0f);
            if (cover <= 0) continue;
            const float rim = smoothstepf(r * 0.55f, r, dist);
            img.blend(x, y, mix(wet, dry, rim * 0.8f), cover);
        }
    const int drops = 8 + rng.below(18);
    for (int i = 0; i < drops; ++i) {
        const float ang = rng.range(0.0f, kTau);
        const float dist = size * rng.range(1.0f, 2.6f);
        // Drops shrink with distance, down to the 0.8 px floor at 2.6 sizes out. size must be
        // above zero.
        const float r = std::max(0.8f, size * 0.16f * rng.uniform() * (2.6f - dist / size));
        fillDisc(img, centre + Vec2{std::cos(ang), std::sin(ang)} * dist, r, mix(wet, dry, rng.uniform() * 0.5f));
    }
    // Leaving here also skips the draws below, so the flag changes the Rng state left to the
    // caller.
    if (!drips) return;
    const int runs = 1 + rng.below(4);
    for (int i = 0; i < runs; ++i) {
        Vec2 p = centre + Vec2{rng.range(-0.7f, 0.7f) * size, size * 0.6f};
        std::vector<Vec2> path{p};
        const float len = size * rng.range(1.0f, 4.5f);
        for (float s = 0; s < len; s += 4.0f) {
            p = p + Vec2{rng.range(-0.6f, 0.6f), 4.0f};
            path.push_back(p);
        }
        const float w = size * rng.range(0.12f, 0.25f);
        strokePath(img, path, w, w * 0.6f, mix(wet, dry, 0.3f));
        fillDisc(img, p, w * 0.55f, dry);
    }
}

// Branches recurse at 0.35 of the length, and a crack of 30 px or less has none, which ends the
// recursion: 200 leads to 70, then 24.5. Branches are drawn before their parent.
void crack(Image& img, Rng& rng, Vec2 start, float lengthPx, float widthPx, Color c, float opacity) {
    std::vector<Vec2> path{start};
    float ang = rng.range(0.0f, kTau);
    Vec2 p = start;
    for (float s = 0; s < lengthPx; s += 5.0f) {
        ang += rng.range(-0.5f, 0.5f);
        p = p + Vec2{std::cos(ang), std::sin(ang)} * 5.0f;
        path.push_back(p);
        if (lengthPx > 30 && rng.chance(0.06f)) crack(img, rng, p, lengthPx * 0.35f, widthPx * 0.6f, c, opacity);
    }
    strokePath(img, path, widthPx, widthPx * 0.3f, c, opacity);
}

void grime(Image& img, std::uint32_t seed, float amount, int freq) {
    const Noise n(seed);
    const float w = float(img.width()), h = float(img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const float u = (float(x) + 0.5f) / w, v = (float(y) + 0.5f) / h;
            const float patches = smoothstepf(-0.1f, 0.6f, n.fbm(u, v, freq, 5));
            const float specks = hashUnit(x, y, seed) > 0.985f ? 0.5f : 0.0f;
            Color& c = img.at(x, y);
            // With amount 0.25 a full patch scales the colour by 0.85, and a speck on top of it by
            // 0.725.
            c = shade(c, 1.0f - amount * (0.6f * patches + specks));
        }
}

} // namespace morva::assetgen
