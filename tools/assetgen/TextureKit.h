#pragma once
#include "assetgen/Image.h"
#include "assetgen/Rng.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

// Tileable noise and wrap-aware drawing for the texture recipes. Texture
// coordinates u, v run over [0, 1); every noise lattice repeats at whole
// numbers of cells across the image, so the result tiles without seams.
namespace morva::assetgen {

// Side of the square surface textures, in pixels.
constexpr int kTextureSize = 512;

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline float length(Vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }

inline float mixf(float a, float b, float t) { return a + (b - a) * t; }
inline float clampf01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }
inline float smoothstepf(float e0, float e1, float x) {
    const float t = clampf01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

std::uint32_t hash3(std::int32_t x, std::int32_t y, std::uint32_t seed);
inline float hashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    return float(hash3(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

struct Cell {
    float f1 = 0, f2 = 0; // distances (in cells) to the nearest and second nearest point
    std::uint32_t id = 0; // stable id of the nearest cell
    Vec2 point;           // nearest point in u, v units (may lie just outside [0, 1))
};

class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}
    // Gradient noise, about -1..1, repeating every periodX by periodY cells.
    float perlin(float x, float y, int periodX, int periodY) const;
    // Fractal sum over texture coordinates; freq cells across the image.
    float fbm(float u, float v, int freqX, int freqY, int octaves, float gain = 0.5f) const;
    float fbm(float u, float v, int freq, int octaves, float gain = 0.5f) const {
        return fbm(u, v, freq, freq, octaves, gain);
    }
    // 1 - |noise| summed: sharp ridges (cracks, veins).
    float ridged(float u, float v, int freq, int octaves) const;
    Cell worley(float u, float v, int freqX, int freqY, float jitter = 0.9f) const;

private:
    std::uint32_t seed_;
};

// Pixel loop: fn(x, y, u, v) gives the colour of each pixel.
void paint(Image& img, const std::function<Color(int, int, float, float)>& fn);

// Antialiased drawing in pixel coordinates; wraps around the edges.
void strokeLine(Image& img, Vec2 a, Vec2 b, float width, Color c, float opacity = 1.0f);
// A polyline with a tapered width (start .. end), e.g. a scratch or a drip.
void strokePath(Image& img, const std::vector<Vec2>& pts, float widthStart, float widthEnd, Color c,
                float opacity = 1.0f);
void fillDisc(Image& img, Vec2 centre, float radius, Color c, float opacity = 1.0f, float softness = 1.0f);

// Distance from p to a rounded box centred at the origin (negative inside).
float roundBoxDistance(Vec2 p, Vec2 halfSize, float radius);

// Blood: a splash with satellite drops and, when drips is set, runs downwards.
void bloodSplatter(Image& img, Rng& rng, Vec2 centre, float size, bool drips);
// A wandering crack from a start point.
void crack(Image& img, Rng& rng, Vec2 start, float lengthPx, float widthPx, Color c, float opacity);
// Multiplies the colour by a tileable grime pattern (darker patches and specks).
void grime(Image& img, std::uint32_t seed, float amount, int freq = 4);

} // namespace morva::assetgen
