// One frame of the house while Morva chases the player round the living room:
// her step and sight, the player's walk, physics, navigation, animation and
// sound bookkeeping, all headless. She is kept from catching the player (no
// reach) so that every frame is a chase. MORVA_BENCH_TRACE=1 prints her state
// changes, to see that she does chase.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "GameBenchEngine.h"
#include "enemy/EnemyAIMorva.h"

using namespace morva;
using namespace morva::benchgame;

namespace {

// The player walks a circle of 3 m round the middle of the living room,
// slower than she walks; Morva, put in the room, sees and follows.
struct Chase {
    std::unique_ptr<Engine> e = gameEngine("chase");
    GameObject* player = nullptr;
    EnemyAIMorva* morva = nullptr;
    float angle = 0;

    Chase() {
        if (std::getenv("MORVA_BENCH_TRACE"))
            e->traceSink = [](const std::string& s) { std::printf("%s\n", s.c_str()); };
        e->loadSceneNow("Scene");
        for (int i = 0; i < 60 * 23; ++i) e->frame(1 / 60.f); // up and about, Morva awake
        player = e->find("Player");
        GameObject* her = e->find("Morva");
        morva = &her->requireComponent<EnemyAIMorva>();
        morva->attackDistance = 0;
        her->transform().setPosition({6.5f, 0, 6.2f});
        her->transform().setEulerAngles({0, 90, 0});
        player->transform().setPosition(centre() + Vec3(3, 0, 0));
        for (int i = 0; i < 60; ++i) frame();
    }
    // The frame the benchmark times; apart, so callgrind can count just it
    // (--toggle-collect='*chasedFrame*').
    [[gnu::noinline]] void chasedFrame() { frame(); }
    static Vec3 centre() { return {9.5f, 0, 5.5f}; }
    void frame() {
        angle += 2.5f / 3.0f / 60.0f; // 2.5 m/s on a 3 m circle: she keeps up
        const Vec3 want = centre() + Vec3(3 * std::cos(angle), 0, 3 * std::sin(angle));
        // Placed along the circle at floor height; the player's own controller
        // still moves its capsule (gravity, the floor) every physics step.
        player->transform().setPosition({want.x, player->transform().position().y, want.z});
        e->frame(1 / 60.f);
    }
};

void BM_ChaseFrame(benchmark::State& state) {
    Chase c;
    int following = 0, frames = 0;
    for (auto _ : state) {
        c.chasedFrame();
        following += c.morva->morvaIsFollow ? 1 : 0;
        ++frames;
    }
    state.counters["following"] = frames ? static_cast<double>(following) / frames : 0;
    state.counters["seen"] = c.morva->seePlayer ? 1 : 0;
}
BENCHMARK(BM_ChaseFrame)->Unit(benchmark::kMicrosecond);
// A fixed count for callgrind: instructions per frame = collected / 600.
BENCHMARK(BM_ChaseFrame)->Name("BM_ChaseFrame/callgrind")->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
