/*
 * Turns argument lists into options and checks the values, the refusals and the help text. Every
 * list goes through one helper that lays it out as main() receives it, with the program name
 * first. A refusal is a std::invalid_argument whose message names the flag and the reason. The
 * path checks need a real file and a missing folder, which their test prepares in the temporary
 * folder before parsing. README.md is opened by a relative path, so the tests must run from the
 * folder that holds it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runner/Options.h"

using namespace morva;

// Takes the strings by value because argv needs writable characters. The pointers lead into this
// copy and end with it on return.
static Options parse(std::vector<std::string> args) {
    // The const_cast only satisfies the char* type: this entry points to a string literal and must
    // not be written to.
    std::vector<char*> argv{const_cast<char*>("morva")};
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(Options, ParsesTheHeadlessFlags) {
    Options o = parse({"--headless", "--seed", "7", "--dt", "0.02", "--screen", "800x600", "--frames", "10", "--scene",
                       "Menu", "--settings-dir", "/tmp/x"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.screenWidth, 800);
    EXPECT_EQ(o.screenHeight, 600);
    EXPECT_EQ(*o.frames, 10);
    EXPECT_EQ(o.scene, "Menu");
    EXPECT_TRUE(parse({"--script", "a.txt"}).headless) << "a script always runs headless";
    // --validate collects arguments up to the next flag: two files here, and --verbose is still
    // read as a flag.
    Options v = parse({"--validate", "a.json", "b.json", "--verbose"});
    EXPECT_EQ(v.validateFiles, (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_TRUE(v.verbose);
}

TEST(Options, RejectsBadInput) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seeed", "1"},    {"--seed"},          {"--dt", "0"},      {"--dt", "abc"},
        {"--screen", "800"}, {"--screen", "1x1"}, {"--frames", "-3"},
    };
    for (auto& args : bad) EXPECT_THROW(parse(args), std::invalid_argument) << args[0];
}

// Every bad value is refused with the flag named; numbers that would run no
// frames, wrap a seed or freeze the clock included.
TEST(Options, BadValuesNameTheFlag) {
    const std::string file = (std::filesystem::temp_directory_path() / "morva-options-file").string();
    std::ofstream(file) << "x";
    // The last parse below creates this folder, so a copy left by an earlier run has to go first.
    const std::string missing = (std::filesystem::temp_directory_path() / "morva-options-none").string();
    std::filesystem::remove_all(missing);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Messages are matched as parts of the text, so a row may stop early. For --screen the message
    // quotes the bad half, 99999, and not the whole 800x99999.
    const Case cases[] = {
        {{"--frames", "1e30"}, "--frames: not a whole number in range: 1e30"},
        {{"--frames", "inf"}, "--frames: not a whole number in range: inf"},
        {{"--frames", "nan"}, "--frames: not a whole number in range: nan"},
        {{"--frames", "-3"}, "--frames: -3 is out of range"},
        {{"--frames", "99999999999999999999"}, "--frames: not a whole number in range"},
        {{"--seed", "1e30"}, "--seed: not a whole number in range: 1e30"},
        {{"--seed", "nan"}, "--seed: not a whole number in range: nan"},
        {{"--seed", "1.5"}, "--seed: not a whole number in range: 1.5"},
        {{"--seed", "-1"}, "--seed: not a whole number in range: -1"},
        {{"--seed", "seven"}, "--seed: not a number: seven"},
        {{"--dt", "1e-30"}, "--dt: 1e-30 is out of range (0.0001 to 1 seconds)"},
        {{"--dt", "nan"}, "--dt: nan is out of range"},
        {{"--dt", "inf"}, "--dt: inf is out of range"},
        {{"--dt", "2"}, "--dt: 2 is out of range"},
        {{"--screen", "800.5x600"}, "--screen: not a whole number in range: 800.5"},
        {{"--screen", "800x99999"}, "--screen: 99999 is out of range (16 to 8192)"},
        {{"--assets", file}, "--assets: not a folder: " + file},
        {{"--assets", missing}, "--assets: no such folder: " + missing},
        {{"--settings-dir", ""}, "--settings-dir: needs a value"},
        {{"--settings-dir", file}, "--settings-dir: not a folder: " + file},
        {{"--scene", ""}, "--scene: needs a value"},
    };
    for (const Case& c : cases) {
        try {
            parse(c.args);
            // Reached only when parse() returns; without it an accepted bad value would go
            // unnoticed.
            ADD_FAILURE() << c.args[0] << " " << c.args[1] << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The edges of the ranges are fine, and a settings folder is made when missing.
    Options o = parse({"--frames", "0", "--seed", "18446744073709551615", "--dt", "0.0001", "--settings-dir", missing,
                       "--assets", std::filesystem::temp_directory_path().string()});
    // 18446744073709551615 is 2^64 - 1. Reading it through a double would round it to 2^64, so
    // this also checks that the seed keeps every digit.
    EXPECT_EQ(*o.frames, 0);
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_EQ(parse({"--dt", "1"}).dt, 1.0f);
}

// The README's command-line block is the help text itself.
TEST(Options, ReadmeShowsTheHelpText) {
    std::ifstream in("README.md");
    ASSERT_TRUE(in) << "README.md is missing";
    std::stringstream page;
    page << in.rdbuf();
    // Searched as one block, so any difference in spacing or wording fails. The message prints the
    // text to paste in.
    EXPECT_NE(page.str().find(commandLineHelp()), std::string::npos) << "README.md needs:\n" << commandLineHelp();
}
