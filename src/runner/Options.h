#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morva {

// The morva command line. Unknown flags are errors, so a typo never runs a
// different game than the one asked for.
struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool vsync = true;
    bool render = false;
    bool trace = false;
    bool verbose = false;
    bool help = false;
    bool validate = false;
    std::vector<std::string> validateFiles;
    std::string scene;
    std::string script;
    std::string settingsDir;
    std::string screenshot;
    std::string assetsDir;
    uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
    int screenWidth = 1280;
    int screenHeight = 720;
    std::optional<long> frames;
};

// Throws std::invalid_argument with a message naming the bad flag.
Options parseOptions(int argc, char** argv);
// --help: the flags (also the README's command-line block), then the script commands.
const char* commandLineHelp();
const char* usageText();

} // namespace morva
