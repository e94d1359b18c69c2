/*
 * Keeps an ordered list of asset folders and resolves relative names against it. The order in
 * which roots are added is their priority, because find returns the first regular file that
 * matches, so an earlier root hides a file of the same name in a later one.
 */
#include "platform/core/Assets.h"

#include <cstdlib>
#include <system_error>

namespace morva {
namespace fs = std::filesystem;

void Assets::addRoot(const fs::path& root) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return;
    // Roots are compared in canonical form, so a folder reached by two routes is kept once, at its
    // first position.
    fs::path canon = fs::weakly_canonical(root, ec);
    for (auto& r : roots_)
        if (r == canon) return;
    roots_.push_back(canon);
}

bool Assets::safeRelative(const std::string& rel) {
    if (rel.empty()) return false;
    fs::path p(rel);
    if (p.is_absolute()) return false;
    // Whole path parts are compared: "a/../b" is refused, while "a..b/c" passes.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Assets::find(const std::string& rel) const {
    if (!safeRelative(rel)) return std::nullopt;
    std::error_code ec;
    for (auto& r : roots_) {
        fs::path p = r / rel;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

Assets Assets::standard(const fs::path& exePath) {
    Assets a;
    if (const char* env = std::getenv("MORVA_ASSETS")) a.addRoot(env);
    if (const char* root = std::getenv("MORVA_ROOT")) a.addRoot(fs::path(root) / "assets");
    std::error_code ec;
    fs::path exeDir = fs::weakly_canonical(exePath, ec).parent_path();
    a.addRoot(fs::current_path(ec) / "assets");
    // Climbs from the executable's folder and stops at the nearest ancestor that holds
    // assets/scenes.
    for (fs::path d = exeDir; !d.empty() && d != d.root_path(); d = d.parent_path()) {
        if (fs::is_directory(d / "assets" / "scenes", ec)) {
            a.addRoot(d / "assets");
            break;
        }
    }
    a.addRoot(exeDir / "generated");
    // Tests live in subfolders of the build tree; its generated assets sit at the top.
    for (fs::path d = exeDir; !d.empty() && d != d.root_path(); d = d.parent_path()) {
        if (fs::exists(d / "CMakeCache.txt", ec)) {
            a.addRoot(d / "generated");
            break;
        }
    }
    return a;
}

} // namespace morva
