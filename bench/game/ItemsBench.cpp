// One frame of the house with every item of the catalogue in it: the five
// item layouts and the random places all shown, and a dropped copy of each of
// the 41 items lying in the living room, the player aiming at one of them
// (the probe finds an item every frame and keeps its label up). Morva walks
// the house as ever but cannot reach the player: a capture would end the day
// and put the player back in bed, and the rest of the run would time that.
#include <benchmark/benchmark.h>

#include "GameBenchEngine.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/startNewDay.h"
#include "interaction/InventoryController.h"
#include "interaction/PickUp.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/CameraFollowExample.h"

using namespace morva;
using namespace morva::benchgame;

namespace {

struct FullHouse {
    std::unique_ptr<Engine> e = gameEngine("items");
    size_t items = 0;
    FullHouse() {
        e->loadSceneNow("Scene");
        for (int i = 0; i < 60 * 25; ++i) e->frame(1 / 60.f); // day one is under way
        for (const char* group : {"House/Places/Layouts", "House/Places/Random"})
            for (GameObject* holder : e->findAny(group)->children())
                for (GameObject* place :
                     holder->children().empty() ? std::vector<GameObject*>{holder} : holder->children())
                    place->setActive(true);
        auto& inv = e->find("GameController")->requireComponent<InventoryController>();
        int n = 0;
        for (const InventoryController::Row& r : InventoryController::rows()) {
            const Vec3 at{6.8f + 0.8f * static_cast<float>(n % 9), 0.4f, 1.6f + 0.9f * static_cast<float>(n / 9)};
            e->instantiate(*(inv.*r.dropTemplate), at, Quat(1, 0, 0, 0));
            ++n;
        }
        e->find("Morva")->requireComponent<EnemyAIMorva>().attackDistance = 0;
        GameObject* player = e->find("Player");
        player->transform().setPosition({10.0f, 0.02f, 6.6f});
        player->transform().setEulerAngles({0, 180, 0});
        e->find("Main Camera")->requireComponent<CameraFollowExample>().rotationx = -60; // looking down at them
        for (int i = 0; i < 60 * 3; ++i) e->frame(1 / 60.f); // the copies fall and come to rest
        for (GameObject* o : e->objects())
            if (o->activeInHierarchy() && o->name().rfind("new", 0) == 0) ++items;
    }
    // The frame the benchmark times; apart, so callgrind can count just it
    // (--toggle-collect='*fullFrame*'). It counts itself, so that the compiler
    // does not fold it into the idle house's identical frame.
    [[gnu::noinline]] void fullFrame() {
        e->frame(1 / 60.f);
        ++frames;
    }
    int frames = 0;
};

void BM_HouseWithAllItemsFrame(benchmark::State& state) {
    FullHouse h;
    const auto& days = h.e->find("GameController")->requireComponent<startNewDay>();
    const float day = days.daysCounter;
    GameObject* button = h.e->findAny("PickUpButton");
    int aimed = 0;
    for (auto _ : state) {
        h.fullFrame();
        aimed += button->activeSelf() ? 1 : 0;
    }
    state.counters["copies"] = static_cast<double>(h.items);
    state.counters["bodies"] = static_cast<double>(h.e->service<PhysicsWorld>().bodyCount());
    state.counters["aimed"] = h.frames ? static_cast<double>(aimed) / h.frames : 0; // share of frames
    state.counters["daysEnded"] = days.daysCounter - day;
}
BENCHMARK(BM_HouseWithAllItemsFrame)->Unit(benchmark::kMicrosecond);
// A fixed count for callgrind: instructions per frame = collected / 600.
BENCHMARK(BM_HouseWithAllItemsFrame)
    ->Name("BM_HouseWithAllItemsFrame/callgrind")
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

} // namespace
