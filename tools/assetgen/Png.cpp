/*
 * Turns float images into 8-bit RGBA PNG data in memory with stb_image_write, then passes the
 * complete bytes to the file writer, so an encoding error surfaces before the target is touched.
 */
#include "assetgen/FileOut.h"
#include "assetgen/Image.h"

#include <cmath>
#include <stdexcept>

#include <stb_image_write.h>

namespace morva::assetgen {

namespace {

// stb_image_write hands over its output through this callback; context is the vector given by
// encodePng.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Rounds to nearest after capping at 1: 0.5 gives 127.5, stored as 128.
std::uint8_t toByte(float v) {
    if (!(v >= 0.0f)) return 0; // also NaN
    return std::uint8_t(std::lround(std::min(v, 1.0f) * 255.0f));
}

} // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (image.width() <= 0 || image.height() <= 0) throw std::runtime_error("PNG image has no pixels");
    std::vector<std::uint8_t> raw;
    raw.reserve(image.pixels().size() * 4);
    for (const Color& c : image.pixels()) {
        raw.push_back(toByte(c.r));
        raw.push_back(toByte(c.g));
        raw.push_back(toByte(c.b));
        raw.push_back(toByte(c.a));
    }
    std::vector<std::uint8_t> png;
    // The last argument is the row stride in bytes; raw is tightly packed, so 100 pixels take 400.
    if (!stbi_write_png_to_func(appendBytes, &png, image.width(), image.height(), 4, raw.data(), image.width() * 4))
        throw std::runtime_error("PNG encoding failed");
    return png;
}

void writePng(const std::filesystem::path& path, const Image& image) {
    std::vector<std::uint8_t> png;
    try {
        png = encodePng(image);
    } catch (const std::runtime_error& e) {
        // encodePng does not know the path, so it is added here.
        throw std::runtime_error(path.string() + ": " + e.what());
    }
    writeFileAtomically(path, png);
}

} // namespace morva::assetgen
