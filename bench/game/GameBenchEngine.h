#pragma once
// The game as the benchmarks play it: headless with every service, on the
// project's assets and generated files (found from any folder the bench is
// started in), and a settings folder of its own made afresh, so that every
// run plays the same game (the game stores choices that change the next one).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "runner/Game.h"

namespace morva::benchgame {

inline std::filesystem::path freshFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("morva-bench-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// navCache empty: no walkable-mesh cache of the player's own, as in headless runs.
inline std::unique_ptr<Engine> gameEngine(const std::string& name, const std::filesystem::path& navCache = {}) {
    EngineOptions eo;
    eo.headless = true;
    auto e = std::make_unique<Engine>(eo);
    if (const char* extra = std::getenv("MORVA_ASSETS")) e->assets().addRoot(extra);
    e->assets().addRoot(std::filesystem::path(MORVA_SOURCE_DIR) / "assets");
    e->assets().addRoot(std::filesystem::path(MORVA_BUILD_DIR) / "generated");
    e->setSettings(std::make_unique<SettingsStore>(freshFolder(name + "-settings")));
    addGameServices(*e, true, navCache);
    return e;
}

} // namespace morva::benchgame
