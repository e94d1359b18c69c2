// The house while ten doors open and close within one second: each move
// switches its carving, so the walkable area is cut and mended around Morva's
// path, on top of the whole game's frame. Timed per frame of that second
// (the frame goal is 0.33 ms for the doors' share).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "GameBenchEngine.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"

using namespace morva;
using namespace morva::benchgame;

namespace {

const char* const kDoors[] = {"DoorHallLibrary",   "DoorLivingKitchen", "DoorLivingStairs", "DoorKitchenGarage",
                              "DoorKitchenDining", "DoorLibraryStairs", "DoorStairsBath",   "DoorBathDining",
                              "DoorRoom2",         "DoorRoom3"};

struct Swings {
    std::unique_ptr<Engine> e = gameEngine("doors");
    std::vector<Animation*> doors;
    int moved = 0;

    Swings() {
        e->loadSceneNow("Scene");
        for (int i = 0; i < 60 * 21; ++i) e->frame(1 / 60.f); // up and about, Morva awake
        for (const char* n : kDoors)
            doors.push_back(&e->findAny(std::string("HouseMovables/") + n)->requireComponent<Animation>());
    }
    // Frame f of the second: a door starts to open every sixth frame; each
    // closes again half a second after it began to open.
    [[gnu::noinline]] void swingFrame(int f) {
        if (f % 6 == 0) {
            doors[static_cast<size_t>(f / 6)]->play("InnerdoorOpen_d2");
            ++moved;
        }
        if (f >= 30 && (f - 30) % 6 == 0) doors[static_cast<size_t>((f - 30) / 6)]->play("InnerdoorClose_d2");
        e->frame(1 / 60.f);
    }
};

void BM_TenDoorsFrame(benchmark::State& state) {
    Swings s;
    int f = 0;
    for (auto _ : state) {
        s.swingFrame(f);
        if (++f == 60) {
            state.PauseTiming();
            for (int i = 0; i < 150; ++i) s.e->frame(1 / 60.f); // every door settles shut
            f = 0;
            state.ResumeTiming();
        }
    }
    state.counters["moves"] = s.moved;
}
BENCHMARK(BM_TenDoorsFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The same house with no door moving, for the doors' share.
void BM_StillDoorsFrame(benchmark::State& state) {
    Swings s;
    for (auto _ : state) s.e->frame(1 / 60.f);
}
BENCHMARK(BM_StillDoorsFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
