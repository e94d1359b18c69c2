#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace morva {

class Assets;

// Textures by asset name, loaded once, as plain 8-bit textures (the software
// renderer filters those far quicker than sRGB ones). Scene textures tile
// and hold the square root of each colour's linear light, which the scene
// shader squares after filtering; interface textures are drawn as stored. A
// file that cannot be read gives a neutral grey and one message on stderr.
class TextureCache {
public:
    explicit TextureCache(const Assets& assets) : assets_(assets) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Entry {
        GLuint id = 0;
        int width = 1, height = 1;
        bool fallback = false;
        // Every texel the same (a black square for fades): drawable as a flat colour.
        bool solid = false;
        float solidColor[4] = {1, 1, 1, 1}; // as stored, 0..1
    };
    const Entry& get(const std::string& name, bool scene);
    // Scene textures wider or taller than this are halved as they load (0:
    // as stored); a new limit drops the loaded ones, to load again at it.
    // Needs the context current.
    void setSceneSizeLimit(int pixels);
    GLuint white();
    GLuint grey();
    size_t loadedCount() const { return entries_[0].size() + entries_[1].size(); }
    void release();

private:
    GLuint makeSolid(unsigned char r, unsigned char g, unsigned char b);
    const Assets& assets_;
    // [0] interface, [1] scene, by asset name: looked up for every renderer every frame.
    std::unordered_map<std::string, Entry> entries_[2];
    GLuint white_ = 0, grey_ = 0;
    int sceneLimit_ = 0;
};

} // namespace morva
