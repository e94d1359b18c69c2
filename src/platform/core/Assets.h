#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morva {

// Finds game files by their relative names ("sounds/door_open.wav",
// "scenes/Menu.json") in an ordered list of roots: the source assets folder
// first, then the build's generated assets.
class Assets {
public:
    void addRoot(const std::filesystem::path& root);
    const std::vector<std::filesystem::path>& roots() const { return roots_; }
    std::optional<std::filesystem::path> find(const std::string& relative) const;
    // Like find, but a name that escapes its root ("../x", absolute) is refused.
    static bool safeRelative(const std::string& relative);
    // The usual roots for an executable at exePath: $MORVA_ASSETS, ./assets,
    // <exe>/../../assets, <exe>/generated.
    static Assets standard(const std::filesystem::path& exePath);

private:
    std::vector<std::filesystem::path> roots_;
};

} // namespace morva
