/*
 * Runs an engine with navigation for tests, and supplies scratch folders and fixture scenes. A
 * test makes a NavWorld, loads a scene, looks objects up by name and advances frames by hand in
 * fixed steps of 0.02, so 50 steps make one simulated second. The engine owns the navigation
 * service, and nav merely points at it.
 */
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"

namespace morva::navtest {

inline constexpr float kStep = 0.02f;

// An engine with the navigation service, optionally keeping meshes in cacheDir.
struct NavWorld {
    explicit NavWorld(const std::filesystem::path& cacheDir = {}) {
        nav = &engine.addService(std::make_unique<Navigation>(engine, NavigationOptions{cacheDir}));
    }
    void load(const std::string& scene) { engine.loadSceneNow(scene); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }
    // Steps until done() holds; false when it never did within maxSteps.
    bool stepUntil(const std::function<bool()>& done, int maxSteps) {
        // The condition is tested before each step, so one that already holds costs no frame. With
        // maxSteps 0 it is still asked once, by the final return.
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    GameObject& object(const std::string& name) {
        GameObject* o = engine.findAny(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    NavMeshAgent& agent(const std::string& name) { return object(name).requireComponent<NavMeshAgent>(); }

    Engine engine;
    Navigation* nav = nullptr;
};

// A fresh folder under the system temp dir, removed afterwards.
struct TempDir {
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("morva-nav-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

inline constexpr const char* kFloorBox = "tests/fixtures/nav/floor_box.json";
inline constexpr const char* kCorridorDoor = "tests/fixtures/nav/corridor_door.json";

} // namespace morva::navtest
