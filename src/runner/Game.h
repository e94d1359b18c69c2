#pragma once
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "runner/Options.h"
#include "runner/ScriptHost.h"

namespace morva {

// The game's scenes in build order, the splash first.
const std::vector<std::string>& gameScenes();

// Builds an engine with every service the game uses, configured for the
// command line (headless or windowed), with assets and the settings store.
std::unique_ptr<Engine> makeGameEngine(const Options& options, const char* argv0);

// Adds every engine service the game uses to the engine, headless or for the
// window. The walkable mesh is cached in the user's cache folder in window
// mode, in navCache when one is given, and not at all otherwise.
void addGameServices(Engine& engine, bool headless, const std::filesystem::path& navCache = {});

// The script host over the engine's services.
std::unique_ptr<ScriptHost> makeScriptHost(Engine& engine);

// Validates scene files (all the game's scenes when files is empty); prints
// every problem; returns the exit code (0 clean, 2 problems).
int validateScenes(const std::vector<std::string>& files, const Engine& engine);

} // namespace morva
