// The house while twenty candlesticks fall onto the hall floor within one
// second: each landing alerts Morva, renames and cleans up markers and plays
// its sound, on top of the whole game's frame. Timed per frame of that second.
#include <benchmark/benchmark.h>

#include <vector>

#include "GameBenchEngine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

using namespace morva;
using namespace morva::benchgame;

namespace {

struct Burst {
    std::unique_ptr<Engine> e = gameEngine("noise");
    GameObject* candlestick = nullptr;
    std::vector<GameObject*> fallen;

    Burst() {
        e->loadSceneNow("Scene");
        for (int i = 0; i < 60 * 21; ++i) e->frame(1 / 60.f); // up and about, Morva awake
        candlestick = e->find("LjusstakeHall");
    }
    // Frame f of the second: one more candlestick starts falling every third frame.
    [[gnu::noinline]] void burstFrame(int f) {
        if (f % 3 == 0) {
            const float x = 1.0f + 0.2f * static_cast<float>(f / 3);
            GameObject& c = e->instantiate(*candlestick, {x, 1.1f, 2.5f}, {});
            c.requireComponent<RigidBody>().isKinematic = false;
            fallen.push_back(&c);
        }
        e->frame(1 / 60.f);
    }
    // Pieces whose landing was heard: their trigger switches off after the noise.
    int landed() const {
        int n = 0;
        for (GameObject* c : fallen)
            if (GameObject* t = c->findChild("FallTrigger"); t && !t->requireComponent<BoxCollider>().enabled()) ++n;
        return n;
    }
    void clear() {
        for (GameObject* c : fallen) e->destroy(*c);
        fallen.clear();
        for (int i = 0; i < 60 * 6; ++i) e->frame(1 / 60.f); // the markers' and pieces' waits run out
    }
};

void BM_NoiseBurstFrame(benchmark::State& state) {
    Burst b;
    int f = 0, landed = 0;
    for (auto _ : state) {
        b.burstFrame(f);
        if (++f == 60) {
            state.PauseTiming();
            for (int i = 0; i < 90; ++i) b.e->frame(1 / 60.f);
            landed = b.landed();
            b.clear();
            f = 0;
            state.ResumeTiming();
        }
    }
    state.counters["landed"] = landed;
}
BENCHMARK(BM_NoiseBurstFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
