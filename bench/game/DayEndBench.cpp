// The end-of-day reset behind the black screen: the player back in bed,
// Morva at her start, every door and drawer closed, sprung traps cleared and
// the next day started. Goal: at most 5 ms.
#include <benchmark/benchmark.h>

#include "GameBenchEngine.h"
#include "flow/endDay.h"
#include "flow/startNewDay.h"

using namespace morva;

static void BM_EndOfDayReset(benchmark::State& state) {
    auto e = benchgame::gameEngine("dayend");
    e->loadSceneNow("Scene");
    for (int i = 0; i < 25 * 60; ++i) e->frame(1.0f / 60);
    GameObject& controller = *e->find("GameController");
    auto& end = controller.requireComponent<endDay>();
    auto& days = controller.requireComponent<startNewDay>();
    for (auto _ : state) {
        state.PauseTiming();
        days.stopAllSequences();
        days.daysCounter = 1;
        for (int i = 0; i < 3; ++i) e->instantiate("Teddy", {0, -50, 0}, Quat(1, 0, 0, 0)).setTag("BearTrapActivated");
        state.ResumeTiming();
        end.resetHouse();
        state.PauseTiming();
        e->frame(1.0f / 60); // the destroyed traps go
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EndOfDayReset)->Unit(benchmark::kMicrosecond);
