// The generated house: how long its scene file takes to load (with physics
// bodies and renderers registered), how long its walkable area takes to build
// from scratch and to read back from the cache, and what a frame costs at each
// quality level (draw calls, triangles) from the views a player sees most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

using namespace morva;
namespace fs = std::filesystem;

namespace {

// Found from the project's folders, whichever folder the bench is started in.
const std::string kHouse = (fs::path(MORVA_SOURCE_DIR) / "assets/scenes/house/House.json").string();

std::unique_ptr<Engine> makeEngine(bool nav, const fs::path& cacheDir = {}) {
    auto e = std::make_unique<Engine>();
    e->assets().addRoot(fs::path(MORVA_SOURCE_DIR) / "assets");
    e->assets().addRoot(fs::path(MORVA_BUILD_DIR) / "generated");
    e->setScreenSize(1280, 720);
    e->addService(std::make_unique<PhysicsWorld>(*e));
    e->addService(std::make_unique<Renderer>(*e));
    if (nav) e->addService(std::make_unique<Navigation>(*e, NavigationOptions{cacheDir}));
    return e;
}

fs::path freshDir() {
    std::random_device rd; // only names a scratch folder
    fs::path d = fs::temp_directory_path() / ("morva-bench-house-" + std::to_string(rd()));
    fs::create_directories(d);
    return d;
}

// Scene file to live objects: parse, build ~2,400 objects, register colliders and renderers.
void BM_HouseLoad(benchmark::State& state) {
    auto e = makeEngine(false);
    for (auto _ : state) e->loadSceneNow(kHouse);
    state.counters["objects"] = static_cast<double>(e->objects().size());
}
BENCHMARK(BM_HouseLoad)->Unit(benchmark::kMillisecond);

// The walkable area built from the house's colliders, no cache.
void BM_HouseNavBuild(benchmark::State& state) {
    auto e = makeEngine(true);
    e->loadSceneNow(kHouse);
    Navigation* nav = e->findService<Navigation>();
    NavSettings s = nav->settings();
    s.cache = false;
    nav->setSettings(s);
    const NavGeometry g = nav->gatherGeometry();
    for (auto _ : state) {
        // A one-millimetre nudge of the settings keeps the in-memory memo from answering.
        s.agentClimb = s.agentClimb == 0.35f ? 0.351f : 0.35f;
        nav->setSettings(s);
        nav->buildFrom(g);
    }
    state.counters["triangles"] = static_cast<double>(nav->lastBuild().triangles);
    state.counters["polygons"] = nav->lastBuild().polygons;
    state.counters["tileLayers"] = nav->lastBuild().tileLayers;
}
BENCHMARK(BM_HouseNavBuild)->Unit(benchmark::kMillisecond);

// A new game scene whose walkable area comes from the disk cache: the whole load.
void BM_HouseLoadWithNavCache(benchmark::State& state) {
    const fs::path dir = freshDir();
    makeEngine(true, dir)->loadSceneNow(kHouse); // writes the cache
    double navMs = 0;
    int fromDisk = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = makeEngine(true, dir);
        state.ResumeTiming();
        e->loadSceneNow(kHouse);
        state.PauseTiming();
        const NavBuildReport& r = e->findService<Navigation>()->lastBuild();
        navMs = r.milliseconds;
        fromDisk += r.source == NavBuildReport::Source::DiskCache;
        e.reset();
        state.ResumeTiming();
    }
    state.counters["navMs"] = navMs;
    state.counters["fromDisk"] = fromDisk == static_cast<int>(state.iterations());
    fs::remove_all(dir);
}
BENCHMARK(BM_HouseLoadWithNavCache)->Unit(benchmark::kMillisecond)->Iterations(5);

struct Eye {
    Vec3 at;
    float yaw, pitch;
};
// The busiest views: the corridor's length, the living room, the bedroom, the front of the house.
const Eye kEyes[] = {{{0.8f, 6.3f, 8.25f}, 90, 8},
                     {{6.8f, 2.4f, 7.0f}, 125, 10},
                     {{1.0f, 6.3f, 1.0f}, 55, 14},
                     {{9.0f, 3.5f, -13.0f}, 20, 4},
                     {{11.3f, 2.4f, 8.6f}, -30, 12}};

// One frame from each of the views at a quality level (0, 1, 2), offscreen at 1280x720.
void BM_HouseFrame(benchmark::State& state) {
    auto e = makeEngine(false);
    e->loadSceneNow(kHouse);
    GameObject& cam = e->createObject("Main Camera");
    Camera& c = cam.addComponent<Camera>();
    c.fieldOfView = 70;
    c.farClipPlane = 60;
    Renderer& r = *e->findService<Renderer>();
    r.setQualityLevel(static_cast<int>(state.range(0)));
    if (!r.ensureContext()) {
        state.SkipWithError(r.lastError().c_str());
        return;
    }
    int maxCalls = 0;
    long maxTris = 0;
    auto renderViews = [&] {
        for (const Eye& eye : kEyes) {
            cam.transform().setLocalPosition(eye.at);
            cam.transform().setLocalRotation(quatFromEuler({eye.pitch, eye.yaw, 0}));
            r.renderFrame();
            maxCalls = std::max(maxCalls, r.stats().drawCalls);
            maxTris = std::max(maxTris, r.stats().triangles);
        }
    };
    // The first frames upload meshes and textures and build shaders: a player
    // sees that once, at the loading screen, not in every frame.
    for (int i = 0; i < 2; ++i) renderViews();
    for (auto _ : state) renderViews();
    state.counters["maxDrawCalls"] = maxCalls;
    state.counters["maxTriangles"] = static_cast<double>(maxTris);
    state.counters["views"] = static_cast<double>(std::size(kEyes));
}
BENCHMARK(BM_HouseFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
