// morva-navbake --assets DIR --out DIR: builds the walkable mesh of each of the
// game's scenes that has one and writes it to OUT/navmesh, beside the other
// generated assets, where the game loads it instead of building it at start.
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/nav/Navigation.h"
#include "platform/store/SettingsStore.h"
#include "runner/Game.h"

using namespace morva;
namespace fs = std::filesystem;

namespace {

int usage() {
    std::fprintf(stderr, "usage: morva-navbake --assets DIR --out DIR\n");
    return 2;
}

// Loads one scene with the game's services; the navigation service writes
// its mesh into the folder it is given as cache. False on a failure to say.
bool bake(const std::string& scene, const fs::path& assets, const fs::path& out, const fs::path& settings) {
    EngineOptions eo;
    eo.headless = true;
    Engine e(eo);
    e.assets().addRoot(assets);
    e.assets().addRoot(out);
    e.setSettings(std::make_unique<SettingsStore>(settings));
    addGameServices(e, true, out / Navigation::kPrebuiltFolder);
    try {
        e.loadSceneNow(scene);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "morva-navbake: %s: %s\n", scene.c_str(), ex.what());
        return false;
    }
    const Navigation& nav = *e.findService<Navigation>();
    const NavBuildReport& r = nav.lastBuild();
    if (!r.error.empty()) {
        std::fprintf(stderr, "morva-navbake: %s: no walkable area: %s\n", scene.c_str(), r.error.c_str());
        return false;
    }
    if (r.source == NavBuildReport::Source::Built && !r.cacheWritten) {
        std::fprintf(stderr, "morva-navbake: %s: the mesh could not be written to %s\n", scene.c_str(),
                     (out / Navigation::kPrebuiltFolder).c_str());
        return false;
    }
    if (r.source == NavBuildReport::Source::Built)
        std::printf("morva-navbake: %s: %d polygons in %.0f ms\n", scene.c_str(), r.polygons, r.milliseconds);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    fs::path assets, out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--assets" || a == "--out") && i + 1 < argc) (a == "--assets" ? assets : out) = argv[++i];
        else return usage();
    }
    if (assets.empty() || out.empty()) return usage();
    if (!fs::is_directory(assets / "scenes")) {
        std::fprintf(stderr, "morva-navbake: %s has no scenes folder\n", assets.c_str());
        return 2;
    }
    std::error_code ec;
    fs::create_directories(out / Navigation::kPrebuiltFolder, ec);
    // The game reads stored settings while a scene loads; the bake keeps its own, thrown away after.
    const fs::path settings = fs::temp_directory_path() / ("morva-navbake-" + std::to_string(getpid()));
    bool ok = true;
    for (const std::string& scene : gameScenes()) ok = bake(scene, assets, out, settings) && ok;
    fs::remove_all(settings, ec);
    return ok ? 0 : 1;
}
