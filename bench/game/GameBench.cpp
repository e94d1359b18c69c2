// The game scene as the player gets it: loading "Scene" with every headless
// service (physics, navigation, animation, audio, interface), and one frame of
// the idle house after the player is out of bed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "runner/Game.h"

using namespace morva;

namespace {

std::unique_ptr<Engine> gameEngine(const std::filesystem::path& settings, const std::filesystem::path& navCache = {}) {
    EngineOptions eo;
    eo.headless = true;
    auto e = std::make_unique<Engine>(eo);
    if (const char* extra = std::getenv("MORVA_ASSETS")) e->assets().addRoot(extra);
    e->assets().addRoot(std::filesystem::path(MORVA_SOURCE_DIR) / "assets");
    e->assets().addRoot(std::filesystem::path(MORVA_BUILD_DIR) / "generated");
    e->setSettings(std::make_unique<SettingsStore>(settings));
    addGameServices(*e, true, navCache);
    return e;
}

std::filesystem::path scratch() {
    auto dir = std::filesystem::temp_directory_path() / "morva-bench-game";
    std::filesystem::create_directories(dir);
    return dir;
}

// Cold: the walkable mesh is built (a first start, or headless runs).
// Warm: it comes from the cache, as on every later start of the game.
void BM_LoadScene(benchmark::State& state) {
    const auto dir = scratch();
    const bool warm = state.range(0) != 0;
    const auto cache = dir / "navcache";
    std::filesystem::remove_all(cache);
    if (warm) gameEngine(dir, cache)->loadSceneNow("Scene");
    for (auto _ : state) {
        auto e = gameEngine(dir, warm ? cache : std::filesystem::path());
        e->loadSceneNow("Scene");
        e->frame(1 / 60.f);  // set-up calls run in the first frame
        benchmark::DoNotOptimize(e->objects().size());
    }
}
BENCHMARK(BM_LoadScene)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IdleHouseFrame(benchmark::State& state) {
    auto e = gameEngine(scratch());
    e->loadSceneNow("Scene");
    for (int i = 0; i < 60 * 25; ++i) e->frame(1 / 60.f);  // day one is under way
    for (auto _ : state) e->frame(1 / 60.f);
    state.counters["objects"] = static_cast<double>(e->objects().size());
}
BENCHMARK(BM_IdleHouseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
