#pragma once
#include "assetgen/TextureKit.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

// Lettering for menu buttons and title cards, rasterised from the DejaVu
// fonts the system installs (Debian package fonts-dejavu-core).
namespace morva::assetgen {

// A single-channel 0..1 image: text ink, glows, masks. Reads outside are 0.
class Coverage {
public:
    Coverage(int width, int height)
        : width_(width), height_(height), v_(std::size_t(width) * std::size_t(height), 0.0f) {}
    int width() const { return width_; }
    int height() const { return height_; }
    float at(int x, int y) const {
        return (x < 0 || y < 0 || x >= width_ || y >= height_)
                   ? 0.0f
                   : v_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    }
    float& ref(int x, int y) { return v_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    std::vector<float>& values() { return v_; }
    const std::vector<float>& values() const { return v_; }

private:
    int width_, height_;
    std::vector<float> v_;
};

// Three box passes each way: close to a Gaussian of about `radius` pixels.
Coverage blur(const Coverage& c, int radius);

enum class FontFace { Sans, SansBold, SerifBold };
std::filesystem::path fontPath(FontFace face);

class Font {
public:
    // Throws std::runtime_error naming the file and the package that installs it.
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loaded once and shared: the generator renders on several threads.
    static const Font& get(FontFace face);

    // Draws a line of ASCII text into `into` (max with what is there), capitals
    // capPx tall, centred horizontally on centre.x with the capitals centred on
    // centre.y; shrunk to fit maxWidth. `tracking` adds space between letters,
    // in units of the cap height. Returns the scale actually used relative to
    // capPx (1 unless the text had to shrink).
    float draw(Coverage& into, std::string_view text, Vec2 centre, float capPx, float maxWidth,
               float tracking = 0.0f) const;

private:
    std::filesystem::path file_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    float capUnits_ = 0; // height of a capital H in font units
};

} // namespace morva::assetgen
