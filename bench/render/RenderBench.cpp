// Frame cost of the greybox house (and of the game's own house scene, once it
// exists) at 1280x720 on whatever OpenGL the machine
// offers (the software rasteriser in CI), per quality level, with draw calls
// and triangles per frame. `bench_render --write-scene FILE` writes the house
// as a scene file instead, for `morva --scene FILE`; `bench_render
// --screenshots DIR` writes what it draws at each quality level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <unistd.h>

#include <epoxy/gl.h>

#include "HouseScene.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "runner/Game.h"

using namespace morva;
namespace fs = std::filesystem;

namespace {

const fs::path& houseFile() {
    static const fs::path file = [] {
        const fs::path f = fs::temp_directory_path() / ("morva_bench_house_" + std::to_string(::getpid()) + ".json");
        std::ofstream(f) << renderbench::makeHouseScene().dump();
        return f;
    }();
    return file;
}

// CPU time of every thread of the process (the software rasteriser's too), in ms.
double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
            static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3);
}

// Resident memory of the process, in MB (the software renderer's library
// included); the game's figure when one case runs alone, as
// --benchmark_filter='BM_GameSceneFrame/1/1'.
double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What every frame benchmark reports: all threads' CPU per frame (steadier
// than wall time on a shared machine), the frame rate and the last frame's stats.
void reportFrame(benchmark::State& state, double cpuMs, const RenderStats& s) {
    state.counters["cpuMsPerFrame"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["objects"] = s.objectsDrawn;
    state.counters["lights"] = s.lights;
}

struct House {
    Engine engine;
    Renderer* renderer;
    House() {
        engine.setScreenSize(1280, 720);
        engine.assets() = Assets::standard("/proc/self/exe");
        renderer = &engine.addService(std::make_unique<Renderer>(engine));
        engine.loadSceneNow(houseFile().string());
        for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60); // dust in the air
    }
};

// One frame drawn and finished, with the player's view turning slowly.
void BM_HouseFrame(benchmark::State& state) {
    House h;
    Renderer& r = *h.renderer;
    r.setQualityLevel(static_cast<int>(state.range(0)), true);
    if (!r.ensureContext()) {
        state.SkipWithError(r.lastError().c_str());
        return;
    }
    // Shaders are compiled and textures uploaded on first use: not part of a frame.
    for (int i = 0; i < 3; ++i) r.renderFrame();
    glFinish();
    Transform& cam = Camera::main(h.engine)->transform();
    const Vec3 start = cam.eulerAngles();
    float t = 0;
    double submitMs = 0, bestMs = 1e9;
    const double cpuStart = processCpuMs();
    for (auto _ : state) {
        t += 1.0f / 60;
        cam.setEulerAngles(start + Vec3(0, 15 * std::sin(t), 0));
        h.engine.frame(1.0f / 60);
        const auto t0 = std::chrono::steady_clock::now();
        if (!r.renderFrame()) {
            state.SkipWithError(r.lastError().c_str());
            return;
        }
        const auto t1 = std::chrono::steady_clock::now();
        glFinish();
        submitMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        bestMs =
            std::min(bestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const RenderStats& s = r.stats();
    reportFrame(state, processCpuMs() - cpuStart, s);
    // The quickest frame: what the machine can do when nothing else runs on it.
    state.counters["bestMs"] = bestMs;
    // Time inside renderFrame: culling, vertices, triangle setup and the wait for the scene image before it is scaled.
    state.counters["submitMs"] = submitMs / static_cast<double>(state.iterations());
    state.counters["culled"] = s.objectsCulled;
    state.counters["viewW"] = s.width;
    static bool told = false;
    if (!told) state.SetLabel(r.glDescription());
    told = true;
}
BENCHMARK(BM_HouseFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The game's house as the player sees it after getting up, with every game service.
void BM_GameSceneFrame(benchmark::State& state) {
    Options o;
    o.headless = true;
    o.settingsDir = (fs::temp_directory_path() / ("morva_bench_settings_" + std::to_string(::getpid()))).string();
    std::unique_ptr<Engine> engine;
    try {
        engine = makeGameEngine(o, "/proc/self/exe");
        engine->loadSceneNow("Scene");
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no game scene: ") + e.what()).c_str());
        return;
    }
    Renderer& r = engine->service<Renderer>();
    // What a player sees: the house after getting up, not the opening in bed.
    bool up = false;
    for (int i = 0; i < 60 * 60 && !up; ++i) {
        engine->frame(1.0f / 60);
        const GameObject* player = engine->find("Player");
        up = player && player->activeInHierarchy();
    }
    if (!up) {
        state.SkipWithError("the player never got out of bed");
        return;
    }
    for (int i = 0; i < 120; ++i) engine->frame(1.0f / 60); // the controls faded in
    // After the scene's own start, which sets the stored level.
    r.setQualityLevel(static_cast<int>(state.range(0)), true);
    // Second argument 0: every object the frustum keeps, as without the rooms' culling.
    if (state.range(1) == 0) r.settings().cells = VisibilityCells{};
    // 2: Morva walking towards the player three metres ahead, her rules off so she only walks.
    if (state.range(1) == 2) {
        GameObject* morva = engine->find("Morva");
        const Camera* cam = Camera::main(*engine);
        if (!morva || !cam) {
            state.SkipWithError("no Morva or camera");
            return;
        }
        if (Component* ai = morva->getComponent("EnemyAIMorva")) ai->setEnabled(false);
        const Transform& view = cam->transform();
        const Vec3 ahead = glm::normalize(Vec3(view.forward().x, 0, view.forward().z));
        Vec3 at = view.position() + ahead * 3.0f;
        at.y = engine->find("Player")->transform().position().y;
        morva->transform().setPosition(at);
        morva->transform().setRotation(lookRotation(-ahead));
        morva->requireComponent<Animation>().play("Walk");
    }
    if (!r.renderFrame()) {
        state.SkipWithError(r.lastError().c_str());
        return;
    }
    for (int i = 0; i < 3; ++i) r.renderFrame();
    glFinish();
    const double cpuStart = processCpuMs();
    for (auto _ : state) {
        engine->frame(1.0f / 60);
        r.renderFrame();
        glFinish();
    }
    const RenderStats& s = r.stats();
    reportFrame(state, processCpuMs() - cpuStart, s);
    state.counters["uiItems"] = s.uiItems;
    state.counters["culled"] = s.objectsCulled;
    state.counters["residentMB"] = residentMb();
    std::error_code ec;
    fs::remove_all(o.settingsDir, ec);
}
BENCHMARK(BM_GameSceneFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// What the engine spends before OpenGL: culling, light choice, sorting (no drawing).
void BM_HouseSceneUpdate(benchmark::State& state) {
    House h;
    for (auto _ : state) h.engine.frame(1.0f / 60);
}
BENCHMARK(BM_HouseSceneUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // As the game's own start-up sets the heap (src/main.cpp), so frames cost what they cost there.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    if (argc == 3 && std::strcmp(argv[1], "--write-scene") == 0) {
        std::ofstream out(argv[2]);
        out << renderbench::makeHouseScene().dump(1) << '\n';
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--screenshots") == 0) {
        // What the house benchmark draws, once per quality level.
        for (int q = 0; q < 3; ++q) {
            House h;
            h.renderer->setQualityLevel(q, true);
            const std::string file = (fs::path(argv[2]) / ("house_q" + std::to_string(q) + ".png")).string();
            if (!h.renderer->screenshot(file)) {
                std::fprintf(stderr, "%s: %s\n", file.c_str(), h.renderer->lastError().c_str());
                return 1;
            }
            std::printf("%s\n", file.c_str());
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove(houseFile(), ec);
    return 0;
}
