// The build leaves the game scene's walkable mesh among the generated assets,
// and a headless start of the game, found from the program's own folder as the
// game finds its assets, loads it rather than building the mesh.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/nav/Navigation.h"
#include "platform/store/SettingsStore.h"
#include "runner/Game.h"

namespace morva {
namespace {

TEST(NavBake, HeadlessStartLoadsTheMeshBuiltWithTheProject) {
    const auto settings = std::filesystem::temp_directory_path() / "morva-navbake-test";
    std::filesystem::remove_all(settings);
    EngineOptions eo;
    eo.headless = true;
    Engine e(eo);
    e.assets() = Assets::standard(std::filesystem::read_symlink("/proc/self/exe"));
    e.setSettings(std::make_unique<SettingsStore>(settings));
    addGameServices(e, true);
    e.loadSceneNow("Scene");
    const NavBuildReport& r = e.findService<Navigation>()->lastBuild();
    EXPECT_EQ(r.source, NavBuildReport::Source::Prebuilt);
    EXPECT_GT(r.polygons, 500);
    std::filesystem::remove_all(settings);
}

} // namespace
} // namespace morva
