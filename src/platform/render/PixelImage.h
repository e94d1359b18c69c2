#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace morva {

// An RGBA8 picture as read back from the renderer: rows from the bottom up,
// so pixel(x, y) uses the same lower-left origin as screen coordinates.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    Color pixel(int x, int y) const; // components 0..1; out of range gives transparent black
    // Writes a PNG (top row first, as image files expect); false with a reason.
    bool writePng(const std::string& path, std::string& error) const;
};

} // namespace morva
