// morva: the game window, the headless runner and the scene checker.
#include <cstdio>
#include <string>
#include <stdexcept>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/Errors.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/store/StoreError.h"
#include "runner/Game.h"
#include "runner/Options.h"
#include "runner/Script.h"
#include "runner/StopSignals.h"

using namespace morva;

static int runHeadless(Engine& engine, const Options& o) {
    auto host = makeScriptHost(engine);
    int code = 0;
    if (!o.script.empty()) {
        ScriptRunner runner(engine, *host, o.dt);
        runner.trace = o.trace;
        if (o.trace) engine.failureSink = [](const std::string& s) { std::printf("  failed call: %s\n", s.c_str()); };
        code = runner.runFile(o.script);
    } else if (o.frames) {
        for (long i = 0; i < *o.frames && !engine.quitRequested() && !stopRequested(); ++i) engine.frame(o.dt);
    } else {
        while (!engine.quitRequested() && !stopRequested()) engine.frame(o.dt);
    }
    if (stopRequested()) return stopExitCode(); // stopped: no picture of a frame nobody chose
    if (!o.screenshot.empty()) {
        std::string why = host->screenshot(o.screenshot);
        if (!why.empty()) {
            std::fprintf(stderr, "morva: screenshot not written: %s\n", why.c_str());
            if (code == 0) code = 2;
        }
    }
    if (o.verbose) std::fprintf(stderr, "morva: %zu failed behaviour calls\n", engine.failureCount());
    return code;
}

// A scene's load and its first frames (files read, images decoded, shaders
// compiled) leave freed memory all through the heap, which the thresholds
// set at start-up (keepFreedMemory) keeps; a while after each new scene it
// goes back to the system (some megabytes, in about a millisecond).
class HeapAfterLoads {
public:
    void frame(const std::string& scene) {
        if (scene != scene_) {
            scene_ = scene;
            frames_ = 0;
        }
        if (++frames_ == kFramesAfterLoad) {
#ifdef __GLIBC__
            malloc_trim(0);
#endif
        }
    }

private:
    static constexpr long kFramesAfterLoad = 180;
    std::string scene_;
    long frames_ = 0;
};

// The game in its window until the player closes it, the game quits, or
// --frames have run; --screenshot then writes the last picture.
static int runWindow(Engine& engine, const Options& o) {
    WindowOptions wo;
    wo.width = o.screenWidth;
    wo.height = o.screenHeight;
    wo.fullscreen = o.fullscreen;
    wo.vsync = o.vsync;
    wo.maxFps = o.vsync ? 60 : 0;
    wo.reportFrameRate = o.verbose;
    long frames = 0;
    std::string shotError;
    bool shotTaken = false;
    auto shoot = [&] {
        auto* r = engine.findService<Renderer>();
        shotTaken = true;
        if (r && !r->screenshot(o.screenshot)) shotError = r->lastError();
    };
    HeapAfterLoads heap;
    const int rc = runWindowed(engine, wo, engine.findService<Input>(), [&] {
        if (stopRequested()) return false;
        heap.frame(engine.sceneName());
        if (o.frames && ++frames >= *o.frames) {
            if (!o.screenshot.empty()) shoot();
            return false;
        }
        return true;
    });
    if (rc != 0) {
        std::fprintf(stderr, "morva: no window could be opened; --headless runs without one\n");
        return 3; // scripts/play falls back to the headless demo on this code
    }
    if (stopRequested()) return stopExitCode();
    if (!o.screenshot.empty() && !shotTaken) shoot(); // closed before --frames ran out (or none given)
    if (!shotError.empty()) {
        std::fprintf(stderr, "morva: screenshot not written: %s\n", shotError.c_str());
        return 2;
    }
    if (o.verbose) std::fprintf(stderr, "morva: %zu failed behaviour calls\n", engine.failureCount());
    return 0;
}

// The software renderer allocates and frees its vertex buffers for every draw
// call, some megabytes a frame; returned to the system each time, they come
// back as a thousand fresh zeroed pages per frame. Kept in the heap instead.
static void keepFreedMemory() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

int main(int argc, char** argv) {
    keepFreedMemory();
    Options o;
    try {
        o = parseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "morva: %s\n(morva --help lists the options and script commands)\n", e.what());
        return 2;
    }
    if (o.help) {
        std::printf("%s", usageText());
        return 0;
    }
    installStopSignals();
    try {
        auto engine = makeGameEngine(o, argv[0]);
        if (o.validate) return validateScenes(o.validateFiles, *engine);
        // Each line goes out at once: a player watching the trace through a pipe or
        // a file wants to see why Morva turned now, not when a buffer fills.
        if (o.trace)
            engine->traceSink = [](const std::string& s) {
                std::printf("%s\n", s.c_str());
                std::fflush(stdout);
            };
        engine->loadSceneNow(o.scene.empty() ? gameScenes().front() : o.scene);
        if (o.headless) return runHeadless(*engine, o);
        return runWindow(*engine, o);
    } catch (const SceneError& e) {
        std::fprintf(stderr, "morva: %s\n", e.what());
        return 2;
    } catch (const StoreError& e) {
        std::fprintf(stderr, "morva: %s (%s)\n", e.what(), e.detail().c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morva: %s\n", e.what());
        return 2;
    }
}
