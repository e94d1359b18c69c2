// Timings of the physics world in a house-sized scene: the aim probe's ray
// casts, and a physics step with fifty loose bodies and two walkers.
#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "nav/HouseGeometry.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace morva {
namespace {

using Clock = std::chrono::steady_clock;

// Of the timed part alone: the time column also counts what each round does
// around it (moving the player, choosing walker goals, throwing the bodies).
void reportSpread(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (const double u : us) sum += u;
    state.counters["mean_us"] = sum / static_cast<double>(us.size());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["worst_us"] = us.back();
}

// The walking bench's house as colliders: every solid box a box collider,
// the uneven garden one triangle mesh.
struct HouseScene {
    HouseScene() {
        physics = &engine.addService(std::make_unique<PhysicsWorld>(engine));
        nav = &engine.addService(std::make_unique<Navigation>(engine));
        const navbench::House h = navbench::makeHouse();
        const NavGeometry& g = h.geometry;
        std::vector<bool> inSolid(g.triangleCount(), false);
        int n = 0;
        for (const auto& [first, count] : g.solids) {
            Vec3 lo(1e30f), hi(-1e30f);
            for (uint32_t t = first; t < first + count; ++t) {
                inSolid[t] = true;
                for (int k = 0; k < 3; ++k) {
                    lo = glm::min(lo, g.vertices[t * 3 + static_cast<uint32_t>(k)]);
                    hi = glm::max(hi, g.vertices[t * 3 + static_cast<uint32_t>(k)]);
                }
            }
            GameObject& o = engine.createObject("Box" + std::to_string(n++));
            o.transform().setLocalPosition((lo + hi) * 0.5f);
            o.addComponent<BoxCollider>().size = hi - lo;
        }
        std::vector<Vec3> verts;
        std::vector<int> idx;
        for (size_t t = 0; t < g.triangleCount(); ++t) {
            if (inSolid[t]) continue;
            for (int k = 0; k < 3; ++k) {
                idx.push_back(static_cast<int>(verts.size()));
                verts.push_back(g.vertices[t * 3 + static_cast<size_t>(k)]);
            }
        }
        engine.createObject("Garden").addComponent<MeshCollider>().setMesh(verts, idx);
        colliders = n + 1;
        physics->syncTransforms();
        nav->buildFrom(g);
    }
    Engine engine;
    PhysicsWorld* physics = nullptr;
    Navigation* nav = nullptr;
    int colliders = 0;
};

// The aim probe: a ray from eye height somewhere in the house in a random
// direction, 5 m long; and a long one for sight checks.
void BM_PhysicsRaycastHouse(benchmark::State& state) {
    HouseScene s;
    const float length = static_cast<float>(state.range(0));
    Random rng(11);
    auto x = [](Random& r) { return r.range(0.3f, 23.7f); };
    auto z = [](Random& r) { return r.range(0.3f, 15.7f); };
    auto floor = [](Random& r) { return r.value(); };
    auto ang = [](Random& r) { return r.range(0.0f, 6.2831853f); };
    auto pitch = [](Random& r) { return r.range(-0.6f, 0.3f); };
    struct Ray {
        Vec3 o, d;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 4096; ++i) {
        const float a = ang(rng), p = pitch(rng);
        rays.push_back({{x(rng), (floor(rng) < 0.5f ? 0.0f : 3.0f) + 1.6f, z(rng)},
                        {std::cos(a) * std::cos(p), std::sin(p), std::sin(a) * std::cos(p)}});
    }
    std::vector<double> us;
    us.reserve(1 << 20);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ % rays.size()];
        const auto t0 = Clock::now();
        auto hit = s.physics->raycast(r.o, r.d, length);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    reportSpread(state, us);
    state.counters["hit_pct"] = 100.0 * static_cast<double>(hits) / static_cast<double>(i);
    state.counters["colliders"] = s.colliders;
}
BENCHMARK(BM_PhysicsRaycastHouse)->ArgName("length")->Arg(5)->Arg(50);

// A whole engine step: fifty bodies tumbling about the rooms (thrown up
// again every two seconds so they never all sleep), two walkers crossing
// the house and the player's capsule walking, as in a busy moment of play.
// With keepAwake every body is woken before each step, so the ones that have
// landed keep their contacts in play: the cost when nothing gets to sleep.
void bodiesAndAgents(benchmark::State& state, bool keepAwake) {
    HouseScene s;
    Random rng(5);
    auto x = [](Random& r) { return r.range(1.0f, 23.0f); };
    auto z = [](Random& r) { return r.range(1.0f, 15.0f); };
    auto u = [](Random& r) { return r.value(); };
    std::vector<RigidBody*> bodies;
    std::vector<Vec3> starts;
    for (int i = 0; i < 50; ++i) {
        GameObject& o = s.engine.createObject("Loose" + std::to_string(i));
        const Vec3 p(x(rng), (i % 2 ? 3.0f : 0.0f) + 1.0f + u(rng), z(rng));
        o.transform().setLocalPosition(p);
        if (i % 3 == 0) o.addComponent<SphereCollider>().radius = 0.12f;
        else
            o.addComponent<BoxCollider>().size = Vec3(0.2f + 0.3f * u(rng), 0.1f + 0.3f * u(rng), 0.2f + 0.3f * u(rng));
        RigidBody& rb = o.addComponent<RigidBody>();
        rb.mass = 0.5f + 2 * u(rng);
        bodies.push_back(&rb);
        starts.push_back(p);
    }
    std::vector<NavMeshAgent*> agents;
    std::vector<Vec3> spots;
    while (spots.size() < 64)
        if (auto p = s.nav->samplePosition({x(rng), u(rng) < 0.5f ? 0.0f : 3.0f, z(rng)}, 0.3f)) spots.push_back(*p);
    for (int k = 0; k < 2; ++k) {
        GameObject& o = s.engine.createObject("Walker" + std::to_string(k));
        o.transform().setLocalPosition(spots[static_cast<size_t>(k)]);
        auto& a = o.addComponent<NavMeshAgent>();
        a.speed = 3;
        agents.push_back(&a);
    }
    GameObject& player = s.engine.createObject("Player");
    player.transform().setLocalPosition({2, 0.95f, 2});
    auto& cc = player.addComponent<CharacterController>();
    cc.radius = 0.3f;
    cc.height = 1.8f;
    s.engine.frame(0.02f);

    std::vector<double> us;
    size_t step = 0, next = 2, awake = 0;
    for (auto _ : state) {
        if (step % 100 == 0)
            for (size_t i = 0; i < bodies.size(); ++i) {
                bodies[i]->transform().setLocalPosition(starts[i]);
                bodies[i]->setVelocity({u(rng) - 0.5f, 2, u(rng) - 0.5f});
            }
        if (keepAwake)
            for (RigidBody* b : bodies) b->wakeUp();
        for (NavMeshAgent* a : agents)
            if (!a->hasPath() || a->remainingDistance() < 0.5f) a->setDestination(spots[next++ % spots.size()]);
        const float t = static_cast<float>(step) * 0.02f;
        cc.move(Vec3(std::cos(t * 0.5f) * 3, -9.81f, std::sin(t * 0.5f) * 3) * 0.02f);
        ++step;
        const auto t0 = Clock::now();
        s.engine.frame(0.02f); // one physics step: bodies, mover contacts, walkers
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        for (const RigidBody* b : bodies) awake += !b->isSleeping();
    }
    reportSpread(state, us);
    state.counters["awake_bodies"] = step ? static_cast<double>(awake) / static_cast<double>(step) : 0.0;
}

void BM_PhysicsBodiesAndAgentsStep(benchmark::State& state) { bodiesAndAgents(state, false); }
BENCHMARK(BM_PhysicsBodiesAndAgentsStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsBodiesAwakeAndAgentsStep(benchmark::State& state) { bodiesAndAgents(state, true); }
BENCHMARK(BM_PhysicsBodiesAwakeAndAgentsStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace morva
