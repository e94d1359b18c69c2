#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace morva::assetgen {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};
inline Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
inline Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
inline Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
// Multiplies colour channels only (alpha kept).
inline Color shade(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a}; }
inline Color tint(Color x, Color t) { return {x.r * t.r, x.g * t.g, x.b * t.b, x.a}; }
inline Color mix(Color x, Color y, float t) { return x + (y - x) * t; }
inline Color rgb(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
inline Color hex(std::uint32_t v, float a = 1) {
    return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float(v & 255) / 255.0f, a};
}
inline float luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// RGBA float image, channels nominally 0..1 (clamped when written).
class Image {
public:
    Image(int width, int height, Color fill = {0, 0, 0, 1})
        : width_(width), height_(height), px_(std::size_t(width) * std::size_t(height), fill) {}
    int width() const { return width_; }
    int height() const { return height_; }
    // Coordinates wrap, so tileable drawing never needs bounds checks.
    Color& at(int x, int y) { return px_[index(x, y)]; }
    const Color& at(int x, int y) const { return px_[index(x, y)]; }
    // Tileable images wrap drawing around their edges; sprites clip it.
    void setWrap(bool wrap) { wrap_ = wrap; }
    // Alpha-over of c with the given coverage.
    void blend(int x, int y, Color c, float coverage) {
        if (!wrap_ && (x < 0 || y < 0 || x >= width_ || y >= height_)) return;
        Color& d = at(x, y);
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        const float outA = a + d.a * (1.0f - a);
        if (outA <= 1e-6f) {
            d = {0, 0, 0, 0};
            return;
        }
        d.r = (c.r * a + d.r * d.a * (1.0f - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1.0f - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1.0f - a)) / outA;
        d.a = outA;
    }
    const std::vector<Color>& pixels() const { return px_; }

private:
    std::size_t index(int x, int y) const {
        x %= width_;
        y %= height_;
        if (x < 0) x += width_;
        if (y < 0) y += height_;
        return std::size_t(y) * std::size_t(width_) + std::size_t(x);
    }
    int width_, height_;
    bool wrap_ = true;
    std::vector<Color> px_;
};

// 8-bit RGBA PNG. Throws std::runtime_error naming the file on failure.
std::vector<std::uint8_t> encodePng(const Image& image);
void writePng(const std::filesystem::path& path, const Image& image);

} // namespace morva::assetgen
