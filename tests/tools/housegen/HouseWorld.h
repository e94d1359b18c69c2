/*
 * Loads a house scene into a real engine so that tests can look up objects by name, ask for paths
 * and move colliders. The constructor adds physics and navigation before it loads the scene, then
 * runs one frame. The engine owns both services, so the raw pointers to them last only as long as
 * it does.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"

namespace morva::housetest {

inline constexpr const char* kHouse = "assets/scenes/house/House.json";
inline constexpr const char* kHouseComplete = "assets/scenes/house/HouseComplete.json";

// The generated house loaded with physics and navigation, every moving part in place.
struct HouseWorld {
    explicit HouseWorld(const char* scene = kHouseComplete) {
        engine.assets() = Assets::standard(std::filesystem::read_symlink("/proc/self/exe"));
        physics = &engine.addService(std::make_unique<PhysicsWorld>(engine));
        nav = &engine.addService(std::make_unique<Navigation>(engine));
        engine.loadSceneNow(scene);
        engine.frame(0.02f);
    }
    GameObject& object(const std::string& name) {
        GameObject* o = engine.findAny(name);
        // Throwing names the missing object in the test's failure, where a null pointer would
        // crash the run.
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    Vec3 at(const std::string& name) { return object(name).transform().position(); }

    Engine engine;
    PhysicsWorld* physics = nullptr;
    Navigation* nav = nullptr;
};

} // namespace morva::housetest
