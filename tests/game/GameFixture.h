#pragma once
// An engine with the game's headless services and a fresh settings folder,
// plus a builder that gives a behaviour's object-reference fields objects of
// the same name, so a behaviour can run without the whole house.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace morva::test {

struct GameFixture {
    GameFixture();
    ~GameFixture();
    std::filesystem::path settingsDir;
    std::unique_ptr<Engine> engine;

    // Runs frames for `seconds` of unscaled time at 60 fps.
    void run(double seconds);
    // Creates an object named after each object-reference field of the
    // component and points the field at it; `dress` adds what a field needs.
    void fillReferences(Component& c, const std::function<void(const std::string& field, GameObject&)>& dress = {});
};

} // namespace morva::test
