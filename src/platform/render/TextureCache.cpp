#include "platform/render/TextureCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <stb_image.h>

#include "platform/core/Assets.h"
#include "platform/core/FileRead.h"
#include "platform/render/ColorSpace.h"

namespace morva {

namespace {

// sRGB byte to the square root of its linear light, as a byte: the scene
// shader squares it back. Keeps the darks as finely stepped as sRGB does and
// costs one multiply where the sRGB curve costs two powers per texel.
const std::array<unsigned char, 256>& toSquareRoot() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float linear = srgbToLinear(static_cast<float>(i) / 255.0f);
            t[static_cast<size_t>(i)] = static_cast<unsigned char>(std::lround(std::sqrt(linear) * 255.0f));
        }
        return t;
    }();
    return table;
}

// Halves an RGBA image with a 2x2 box filter, as the first mip level is made.
void halve(std::vector<unsigned char>& px, int& w, int& h) {
    const size_t sw = static_cast<size_t>(w);
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    std::vector<unsigned char> out(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
    for (int y = 0; y < nh; ++y) {
        const size_t r0 = static_cast<size_t>(std::min(2 * y, h - 1)) * sw,
                     r1 = static_cast<size_t>(std::min(2 * y + 1, h - 1)) * sw;
        for (int x = 0; x < nw; ++x) {
            const size_t c0 = static_cast<size_t>(std::min(2 * x, w - 1)),
                         c1 = static_cast<size_t>(std::min(2 * x + 1, w - 1));
            for (size_t c = 0; c < 4; ++c) {
                const int sum =
                    px[(r0 + c0) * 4 + c] + px[(r0 + c1) * 4 + c] + px[(r1 + c0) * 4 + c] + px[(r1 + c1) * 4 + c];
                out[(static_cast<size_t>(y) * static_cast<size_t>(nw) + static_cast<size_t>(x)) * 4 + c] =
                    static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
    px = std::move(out);
    w = nw;
    h = nh;
}

} // namespace

TextureCache::~TextureCache() = default; // GL objects go with release(), under the right context

void TextureCache::setSceneSizeLimit(int pixels) {
    pixels = std::max(pixels, 0);
    if (pixels == sceneLimit_) return;
    sceneLimit_ = pixels;
    for (auto& [name, e] : entries_[1])
        if (!e.fallback && e.id) glDeleteTextures(1, &e.id);
    entries_[1].clear();
}

void TextureCache::release() {
    for (auto& entries : entries_) {
        for (auto& [name, e] : entries)
            if (!e.fallback && e.id) glDeleteTextures(1, &e.id);
        entries.clear();
    }
    if (white_) glDeleteTextures(1, &white_);
    if (grey_) glDeleteTextures(1, &grey_);
    white_ = grey_ = 0;
}

GLuint TextureCache::makeSolid(unsigned char r, unsigned char g, unsigned char b) {
    const unsigned char px[4] = {r, g, b, 255};
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
}

GLuint TextureCache::white() {
    if (!white_) white_ = makeSolid(255, 255, 255);
    return white_;
}

GLuint TextureCache::grey() {
    if (!grey_) grey_ = makeSolid(128, 128, 128);
    return grey_;
}

const TextureCache::Entry& TextureCache::get(const std::string& name, bool scene) {
    auto& entries = entries_[scene ? 1 : 0];
    auto it = entries.find(name);
    if (it != entries.end()) return it->second;
    Entry e;
    const auto path = assets_.find(name);
    int w = 0, h = 0, n = 0;
    unsigned char* data = nullptr;
    std::string why = "not found in the assets";
    if (path) {
        try {
            // Far above any picture the game ships.
            const std::string bytes = readRegularFile(*path, 256u << 20);
            // Bottom row first, as OpenGL addresses textures.
            stbi_set_flip_vertically_on_load_thread(1);
            data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                         &w, &h, &n, 4);
            stbi_set_flip_vertically_on_load_thread(0);
            if (!data) why = stbi_failure_reason();
        } catch (const FileReadError& e) {
            why = e.what();
        }
    }
    if (!data) {
        std::fprintf(stderr, "morva: texture \"%s\": %s; drawing it grey\n", name.c_str(), why.c_str());
        e.id = grey();
        e.fallback = true;
        return entries.emplace(name, e).first->second;
    }
    const size_t texels = static_cast<size_t>(w) * static_cast<size_t>(h);
    e.solid = true;
    for (size_t i = 1; i < texels && e.solid; ++i) e.solid = std::memcmp(data, data + i * 4, 4) == 0;
    for (int c = 0; c < 4; ++c) e.solidColor[c] = static_cast<float>(data[c]) / 255.0f;
    if (scene) {
        const auto& root = toSquareRoot();
        for (size_t i = 0; i < texels * 4; ++i)
            if (i % 4 != 3) data[i] = root[data[i]];
    }
    // The level a smaller view would sample anyway becomes the top one.
    std::vector<unsigned char> smaller;
    const unsigned char* upload = data;
    if (scene && sceneLimit_ > 0 && (w > sceneLimit_ || h > sceneLimit_)) {
        smaller.assign(data, data + texels * 4);
        while (w > sceneLimit_ || h > sceneLimit_) halve(smaller, w, h);
        upload = smaller.data();
    }
    glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, upload);
    stbi_image_free(data);
    glGenerateMipmap(GL_TEXTURE_2D);
    // Nearest mip level: a clear saving on the software renderer, barely visible.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Scene textures tile; interface images must not bleed in from the opposite edge.
    const GLint wrap = scene ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.width = w;
    e.height = h;
    return entries.emplace(name, e).first->second;
}

} // namespace morva
