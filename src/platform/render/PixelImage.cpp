#include "platform/render/PixelImage.h"

#include <string>

#include <stb_image_write.h>

#include "platform/core/FileWrite.h"

namespace morva {

Color PixelImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

bool PixelImage::writePng(const std::string& path, std::string& error) const {
    if (empty()) {
        error = "nothing to write (empty image)";
        return false;
    }
    // Last row first: PNG rows run top to bottom.
    const int stride = width * 4;
    const uint8_t* last = rgba.data() + static_cast<size_t>(height - 1) * static_cast<size_t>(stride);
    // Encoded in memory, then written all or nothing: a full disk must not
    // leave a truncated picture that looks written.
    std::string png;
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, last, -stride)) {
        error = "could not encode \"" + path + "\"";
        return false;
    }
    try {
        writeFileAtomically(path, png);
    } catch (const FileWriteError& e) {
        error = e.what();
        return false;
    }
    return true;
}

} // namespace morva
