// Costs of the engine core that every frame pays: updating behaviours,
// resuming sequences, finding objects by name, loading and copying objects.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"

using namespace morva;

namespace morva {
class BenchTicker : public Behaviour {
public:
    float value = 0;
    void update() override { value += engine().time().deltaTime; }
};
class BenchWaiter : public Behaviour {
public:
    int loops = 0;
    Sequence loop() {
        for (;;) {
            ++loops;
            co_await wait(0.05);
        }
    }
    void start() override { startSequence(loop()); }
};
class BenchLink : public Behaviour {
public:
    ObjectRef target;
};
// clang-format off
// clang-format off
MORVA_REGISTER(BenchTicker, MORVA_FIELD(value))
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER(BenchLink, MORVA_FIELD(target))
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER(BenchWaiter, MORVA_FIELD(loops))
// clang-format on
// clang-format on
} // namespace morva

static void populate(Engine& e, int n, bool tickers = true, int waiterEvery = 10) {
    for (int i = 0; i < n; ++i) {
        GameObject& o = e.createObject("Object" + std::to_string(i));
        if (tickers) o.addComponent<BenchTicker>();
        if (waiterEvery && i % waiterEvery == 0) o.addComponent<BenchWaiter>();
    }
}

// Frames of an engine holding n objects; items/s counts objects per second.
static void runFrames(benchmark::State& state, bool tickers, int waiterEvery) {
    Engine e;
    populate(e, static_cast<int>(state.range(0)), tickers, waiterEvery);
    e.frame(1 / 60.f);
    for (auto _ : state) e.frame(1 / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Update dispatch (goal: 10,000 behaviours at no more than 50 ns each).
static void BM_UpdateDispatch(benchmark::State& state) { runFrames(state, true, 0); }
BENCHMARK(BM_UpdateDispatch)->Arg(500)->Arg(10000);

// Sequences that wait and resume: 10,000 waiting on a 0.05 s wait, so a frame
// resumes about a third of them (goal: no more than 20 ns per sequence per frame).
static void BM_WaitingSequences(benchmark::State& state) { runFrames(state, false, 1); }
BENCHMARK(BM_WaitingSequences)->Arg(10000);

// A mix: every object ticks, every tenth also runs a sequence.
static void BM_FrameWithBehaviours(benchmark::State& state) { runFrames(state, true, 10); }
BENCHMARK(BM_FrameWithBehaviours)->Arg(3000);

static void BM_FindByName(benchmark::State& state) {
    Engine e;
    populate(e, 3000);
    for (auto _ : state) benchmark::DoNotOptimize(e.find("Object2999"));
}
BENCHMARK(BM_FindByName);

// Goal: a 5,000-object scene file within 100 ms, reading and parsing included,
// and as many objects a second at 100,000 (teardown included).
static void BM_LoadScene(benchmark::State& state) {
    nlohmann::json doc = {{"name", "Bench"}, {"objects", nlohmann::json::array()}};
    for (int i = 0; i < state.range(0); ++i)
        doc["objects"].push_back({{"name", "O" + std::to_string(i)},
                                  {"position", {i % 1000, 0, i / 1000}},
                                  {"components", {{{"type", "BenchTicker"}, {"value", 1.5}}}}});
    const std::string text = doc.dump();
    for (auto _ : state) {
        Engine e;
        const auto parsed = SceneLoader::parse(text, "bench");
        e.finishBuilt(SceneLoader::build(e, parsed, "bench"), true);
        benchmark::DoNotOptimize(e.objects().size());
    }
}
BENCHMARK(BM_LoadScene)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Checking a scene file as --validate does: reading, parsing, building into a
// scratch engine and the contract. Rooms of ten objects, each linked to an
// object of the next room by path, and a template placed in every room.
// Goal: 100,000 objects within a second, and linear in the count.
static void BM_ValidateSceneFile(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0)) / 10;
    nlohmann::json doc = {{"name", "Bench"}, {"objects", nlohmann::json::array()}};
    doc["templates"] = {{{"name", "Chair"}, {"children", {{{"name", "Leg"}}}}}};
    for (int r = 0; r < rooms; ++r) {
        nlohmann::json room = {{"name", "Room" + std::to_string(r)}, {"children", nlohmann::json::array()}};
        for (int i = 0; i < 7; ++i)
            room["children"].push_back(
                {{"name", "Item" + std::to_string(i)},
                 {"position", {i, 0, r}},
                 {"components",
                  {{{"type", "BenchLink"},
                    {"target", "Room" + std::to_string((r + 1) % rooms) + "/Item" + std::to_string(i)}}}}});
        room["children"].push_back({{"name", "Seat"}, {"template", "Chair"}});
        doc["objects"].push_back(std::move(room));
    }
    const auto file = std::filesystem::temp_directory_path() / ("morva-bench-" + std::to_string(::getpid()) + ".json");
    { std::ofstream(file) << doc.dump(); }
    for (auto _ : state) benchmark::DoNotOptimize(SceneLoader::validate(file, Assets{}));
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ValidateSceneFile)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_InstantiateAndDestroy(benchmark::State& state) {
    Engine e;
    GameObject& t = e.createObject("Teddy");
    t.addComponent<BenchTicker>();
    e.createObject("Eye", &t);
    for (auto _ : state) {
        GameObject& c = e.instantiate(t, {1, 2, 3}, Quat(1, 0, 0, 0));
        e.destroy(c);
        e.frame(0);
    }
}
BENCHMARK(BM_InstantiateAndDestroy);

// The machine's own floor under every "worst" figure: a fixed piece of
// arithmetic of about two microseconds, timed a million times. Its median is
// the work; its worst is what interrupts and the host taking the core add to
// any single timing, whatever is being timed.
void BM_TimingFloor(benchmark::State& state) {
    std::vector<double> us;
    us.reserve(1 << 21);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        unsigned x = 1;
        for (int i = 0; i < 2000; ++i) x = x * 1664525u + 1013904223u;
        benchmark::DoNotOptimize(x);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["worst_us"] = us.back();
}
BENCHMARK(BM_TimingFloor)->Iterations(1000000);
