// The game scene as the player gets it: loading "Scene" with every headless
// service (physics, navigation, animation, audio, interface), and one frame of
// the idle house after the player is out of bed. Other moments of the game
// have their own files here, on the same engine (GameBenchEngine.h).
#include <benchmark/benchmark.h>

#include "GameBenchEngine.h"

using namespace morva;
using namespace morva::benchgame;

namespace {

// Cold: a first start, or a headless run, with no walkable mesh of the
// player's own cached. Warm: every later start of the game in a window, with
// the mesh in the player's cache.
void BM_LoadScene(benchmark::State& state) {
    const bool warm = state.range(0) != 0;
    const auto cache = freshFolder("game-navcache");
    if (warm) gameEngine("game", cache)->loadSceneNow("Scene");
    for (auto _ : state) {
        auto e = gameEngine("game", warm ? cache : std::filesystem::path());
        e->loadSceneNow("Scene");
        e->frame(1 / 60.f); // set-up calls run in the first frame
        benchmark::DoNotOptimize(e->objects().size());
    }
}
BENCHMARK(BM_LoadScene)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

struct IdleHouse {
    std::unique_ptr<Engine> e = gameEngine("game");
    IdleHouse() {
        e->loadSceneNow("Scene");
        for (int i = 0; i < 60 * 25; ++i) e->frame(1 / 60.f); // day one is under way
    }
    // The frame the benchmark times; apart, so callgrind can count just it
    // (--toggle-collect='*idleFrame*'); kept out of identical-code folding, which
    // would give it another frame function's name.
    [[gnu::noipa]] void idleFrame() { e->frame(1 / 60.f); }
};

void BM_IdleHouseFrame(benchmark::State& state) {
    IdleHouse h;
    for (auto _ : state) h.idleFrame();
    state.counters["objects"] = static_cast<double>(h.e->objects().size());
}
BENCHMARK(BM_IdleHouseFrame)->Unit(benchmark::kMicrosecond);
// A fixed count for callgrind: instructions per frame = collected / 600.
BENCHMARK(BM_IdleHouseFrame)->Name("BM_IdleHouseFrame/callgrind")->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
