#include <gtest/gtest.h>

#include "runner/Options.h"

using namespace morva;

static Options parse(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("morva")};
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(Options, ParsesTheHeadlessFlags) {
    Options o = parse({"--headless", "--seed", "7", "--dt", "0.02", "--screen", "800x600", "--frames", "10",
                       "--scene", "Menu", "--settings-dir", "/tmp/x"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.screenWidth, 800);
    EXPECT_EQ(o.screenHeight, 600);
    EXPECT_EQ(*o.frames, 10);
    EXPECT_EQ(o.scene, "Menu");
    EXPECT_TRUE(parse({"--script", "a.txt"}).headless) << "a script always runs headless";
    Options v = parse({"--validate", "a.json", "b.json", "--verbose"});
    EXPECT_EQ(v.validateFiles, (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_TRUE(v.verbose);
}

TEST(Options, RejectsBadInput) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seeed", "1"}, {"--seed"}, {"--dt", "0"}, {"--dt", "abc"}, {"--screen", "800"}, {"--screen", "1x1"},
        {"--frames", "-3"},
    };
    for (auto& args : bad) EXPECT_THROW(parse(args), std::invalid_argument) << args[0];
}
