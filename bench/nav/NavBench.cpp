// Timings of the walkable area on a house-sized scene: building it, loading
// it from the cache, path queries, a door carving and uncarving, two walkers.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>

#include <benchmark/benchmark.h>

#include "HouseGeometry.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/Navigation.h"

namespace morva {
namespace {

using Clock = std::chrono::steady_clock;

const navbench::House& house() {
    static const navbench::House h = navbench::makeHouse();
    return h;
}

NavSettings withTiles(int tileSize) {
    NavSettings s;
    s.tileSize = tileSize;
    return s;
}

// Built once per tile size.
const NavTileLayers& houseLayers(int tileSize = NavSettings{}.tileSize) {
    static std::map<int, NavTileLayers> built;
    auto it = built.find(tileSize);
    if (it == built.end())
        it = built.emplace(tileSize, NavMeshBuilder::buildLayers(house().geometry, withTiles(tileSize))).first;
    return it->second;
}

// Median, 99th percentile and worst of per-call times, in microseconds.
void reportSpread(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["worst_us"] = us.back();
}

void BM_NavBuildHouse(benchmark::State& state) {
    const NavGeometry& g = house().geometry;
    int polys = 0, layers = 0;
    for (auto _ : state) {
        NavTileLayers l = NavMeshBuilder::buildLayers(g, withTiles(static_cast<int>(state.range(0))));
        auto mesh = TiledNavMesh::create(l);
        polys = mesh->polygonCount();
        layers = mesh->tileLayerCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["triangles"] = static_cast<double>(g.triangleCount());
    state.counters["tile_layers"] = layers;
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_NavBuildHouse)->Unit(benchmark::kMillisecond)->MinTime(2.0)->ArgName("tile")->Arg(32)->Arg(48)->Arg(64);

void BM_NavCacheHitHouse(benchmark::State& state) {
    const NavGeometry& g = house().geometry;
    const auto dir = std::filesystem::temp_directory_path() / "morva-nav-bench";
    const auto file = dir / "House.navmesh";
    std::string err;
    const uint64_t hash = NavMeshCache::inputHash(g, NavSettings{});
    NavMeshCache::write(file, hash, houseLayers(), err);
    for (auto _ : state) {
        // What a scene load pays: hash the inputs, read and check the file, bring the mesh up.
        NavTileLayers l;
        const uint64_t h = NavMeshCache::inputHash(g, NavSettings{});
        if (NavMeshCache::read(file, h, l) != NavCacheRead::Hit) state.SkipWithError("cache miss");
        auto mesh = TiledNavMesh::create(l);
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NavCacheHitHouse)->Unit(benchmark::kMillisecond);

// Random start/end pairs on the ground floor, upper floor and garden.
std::vector<std::pair<Vec3, Vec3>> queryPairs(const TiledNavMesh& mesh, int n) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-9, 33), z(-9, 25), floor(0, 1);
    std::vector<Vec3> points;
    while (static_cast<int>(points.size()) < n * 2) {
        const Vec3 p(x(rng), floor(rng) < 0.3f ? 3.0f : 0.0f, z(rng));
        if (auto s = mesh.samplePosition(p, 0.5f)) points.push_back(*s);
    }
    std::vector<std::pair<Vec3, Vec3>> pairs;
    for (int i = 0; i < n; ++i) pairs.emplace_back(points[i * 2], points[i * 2 + 1]);
    return pairs;
}

void BM_NavPathQueryHouse(benchmark::State& state) {
    auto mesh = TiledNavMesh::create(houseLayers(static_cast<int>(state.range(0))));
    const auto pairs = queryPairs(*mesh, 1000);
    std::vector<double> us;
    us.reserve(1 << 20);
    size_t i = 0, complete = 0;
    NavMeshPath path;
    // Warm once, off the clock, with a query that is not one of the pairs:
    // code and tables paged in, the path's own storage grown.
    mesh->findPath(pairs[0].first, pairs[1].first, path);
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        const auto t0 = Clock::now();
        mesh->findPath(a, b, path);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        complete += path.status == NavMeshPathStatus::Complete;
    }
    reportSpread(state, us);
    state.counters["complete_pct"] = 100.0 * static_cast<double>(complete) / static_cast<double>(i);
}
BENCHMARK(BM_NavPathQueryHouse)->ArgName("tile")->Arg(32)->Arg(48)->Arg(64);

// Every query the first time it is asked, on a mesh fresh from the cache
// file, as right after a scene load (Detour's search keeps nothing between
// queries, but the first ones page in its node pool). Each pass
// brings up a new mesh; every query of every pass counts in the spread. The
// machine's own hiccups (interrupts, the host taking the core) reach tens of
// microseconds over a million samples, so the worst pair is also given as the
// median over the passes of that pair's time: what the search itself costs.
// With doors:1 half the doors of the house are shut first.
void BM_NavPathQueryHouseFirstTime(benchmark::State& state) {
    const NavTileLayers& layers = houseLayers(static_cast<int>(state.range(0)));
    const bool doorsShut = state.range(1) != 0;
    const auto pairs = [&] {
        auto probe = TiledNavMesh::create(layers);
        return queryPairs(*probe, 1000);
    }();
    std::vector<double> us;
    std::vector<std::vector<double>> perPair(pairs.size());
    NavMeshPath path;
    for (auto _ : state) {
        state.PauseTiming();
        auto mesh = TiledNavMesh::create(layers);
        if (doorsShut) navbench::shutEveryOtherDoor(*mesh, house());
        mesh->findPath(pairs[0].first, pairs[0].first, path); // touch the search arrays once
        state.ResumeTiming();
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto t0 = Clock::now();
            mesh->findPath(pairs[i].first, pairs[i].second, path);
            const double t = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            us.push_back(t);
            perPair[i].push_back(t);
        }
    }
    double worstPair = 0;
    for (auto& v : perPair) {
        std::sort(v.begin(), v.end());
        if (!v.empty()) worstPair = std::max(worstPair, v[v.size() / 2]);
    }
    reportSpread(state, us);
    state.counters["worst_pair_us"] = worstPair;
}
BENCHMARK(BM_NavPathQueryHouseFirstTime)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"tile", "doors"})
    ->Args({32, 0})
    ->Args({48, 0})
    ->Args({64, 0})
    ->Args({32, 1})
    ->Iterations(30);

// Waypoint to waypoint inside the house, both floors, always reachable: what
// the walkers of the game ask for.
void BM_NavPathQueryIndoor(benchmark::State& state) {
    auto mesh = TiledNavMesh::create(houseLayers());
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(0.5f, 23.5f), z(0.5f, 15.5f), floor(0, 1);
    std::vector<Vec3> points;
    NavMeshPath path;
    const Vec3 hub(3, 0, 3);
    while (points.size() < 2000) {
        const Vec3 p(x(rng), floor(rng) < 0.5f ? 3.0f : 0.0f, z(rng));
        auto s = mesh->samplePosition(p, 0.3f);
        if (s && mesh->findPath(hub, *s, path) == NavMeshPathStatus::Complete) points.push_back(*s);
    }
    std::vector<double> us;
    size_t i = 0;
    for (auto _ : state) {
        const Vec3& a = points[(i * 2) % points.size()];
        const Vec3& b = points[(i * 2 + 1) % points.size()];
        ++i;
        const auto t0 = Clock::now();
        mesh->findPath(a, b, path);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    reportSpread(state, us);
}
BENCHMARK(BM_NavPathQueryIndoor);

// A short path inside one room, the common case for a walker re-aiming.
void BM_NavPathQueryRoom(benchmark::State& state) {
    auto mesh = TiledNavMesh::create(houseLayers());
    NavMeshPath path;
    std::vector<double> us;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        mesh->findPath({8.5f, 0, 7.0f}, {11.5f, 0, 9.5f}, path);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    reportSpread(state, us);
}
BENCHMARK(BM_NavPathQueryRoom);

void BM_NavDoorCarveUpdate(benchmark::State& state) {
    auto mesh = TiledNavMesh::create(houseLayers(static_cast<int>(state.range(0))));
    const auto& h = house();
    std::vector<double> us;
    size_t i = 0;
    for (auto _ : state) {
        const size_t d = i++ % h.doorways.size();
        // The open leaf of a door stands across the end of the doorway: 0.05 x 2 x 0.9,
        // grown by the walker's radius and reaching down a step, as the service cuts it.
        const bool alongX = h.doorwayAlongX[d];
        const Vec3 c = h.doorways[d] + (alongX ? Vec3(-0.5f, 0.8f, 0.45f) : Vec3(0.45f, 0.8f, -0.5f));
        const Vec3 leaf = alongX ? Vec3(0.025f, 1.2f, 0.45f) : Vec3(0.45f, 1.2f, 0.025f);
        const auto t0 = Clock::now();
        const uint32_t id = mesh->addOrientedBox(c, leaf + Vec3(0.35f, 0, 0.35f), 0.0f);
        mesh->updateAll();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        state.PauseTiming();
        mesh->removeObstacle(id);
        mesh->updateAll();
        state.ResumeTiming();
    }
    reportSpread(state, us);
}
BENCHMARK(BM_NavDoorCarveUpdate)->Unit(benchmark::kMicrosecond)->ArgName("tile")->Arg(32)->Arg(48)->Arg(64);

void BM_NavTwoAgentsStep(benchmark::State& state) {
    Engine e;
    auto& nav = e.addService(std::make_unique<Navigation>(e));
    nav.buildFrom(house().geometry);
    const auto pairs = queryPairs(*nav.mesh(), 200);
    std::vector<NavMeshAgent*> agents;
    for (int k = 0; k < 2; ++k) {
        GameObject& o = e.createObject("Walker" + std::to_string(k));
        o.transform().setLocalPosition(pairs[static_cast<size_t>(k)].first);
        auto& a = o.addComponent<NavMeshAgent>();
        a.speed = 4.3f;
        a.acceleration = 12;
        a.stoppingDistance = 0.5f;
        agents.push_back(&a);
    }
    size_t next = 2;
    std::vector<double> us;
    for (auto _ : state) {
        // Morva sets her destination every step; so does this.
        for (NavMeshAgent* a : agents) {
            if (a->velocity() == Vec3(0) || !a->hasPath()) ++next;
            a->setDestination(pairs[next % pairs.size()].second);
        }
        const auto t0 = Clock::now();
        nav.fixedStep(0.02f);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    reportSpread(state, us);
}
BENCHMARK(BM_NavTwoAgentsStep);

} // namespace
} // namespace morva
