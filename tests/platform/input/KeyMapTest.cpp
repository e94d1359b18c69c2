#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace morva {
namespace {

TEST(KeyMapTest, MovementKeysSteerTheVirtualStick) {
    const float d = 0.70710678f;
    const std::vector<std::pair<std::vector<std::string>, Vec2>> cases{
        {{}, {0, 0}},
        {{"w"}, {0, 1}},
        {{"s"}, {0, -1}},
        {{"a"}, {-1, 0}},
        {{"d"}, {1, 0}},
        {{"up"}, {0, 1}},
        {{"left"}, {-1, 0}},
        {{"w", "d"}, {d, d}},
        {{"s", "left"}, {-d, -d}},
        {{"w", "s"}, {0, 0}},
        {{"left", "d"}, {0, 0}},
        {{"e"}, {0, 0}},
    };
    for (const auto& [keys, expected] : cases) {
        Engine e;
        Input& in = e.addService(std::make_unique<Input>(e));
        std::string label;
        for (const auto& k : keys) {
            in.key(k, true);
            label += k + " ";
        }
        SCOPED_TRACE(label);
        e.frame(0.016f);
        EXPECT_NEAR(in.moveVector().x, expected.x, 1e-5);
        EXPECT_NEAR(in.moveVector().y, expected.y, 1e-5);
        for (const auto& k : keys) in.key(k, false);
        e.frame(0.016f);
        EXPECT_EQ(in.moveVector(), Vec2(0, 0));
    }
}

TEST(KeyMapTest, TablePrintsOneRowPerActionForTheReadme) {
    const std::string text = KeyMap().describe();
    EXPECT_NE(text.find("| w, up | move forward |"), std::string::npos) << text;
    EXPECT_NE(text.find("| e | press \"PickUpButton\" |"), std::string::npos) << text;
    EXPECT_NE(text.find("| c, left ctrl, right ctrl | press \"CrouchButton\" |"), std::string::npos) << text;
    EXPECT_NE(text.find("| escape | press \"OptionsButton\" |"), std::string::npos) << text;
    EXPECT_NE(text.find("right button"), std::string::npos) << text;
}

TEST(KeyMapTest, SceneRebindsButtonKeysAndTheNextSceneStartsFromDefaults) {
    Engine e;
    Input& in = e.addService(std::make_unique<Input>(e));
    e.loadSceneNow("tests/fixtures/input/rebound_keys.json");
    EXPECT_EQ(in.keyMap().buttonsFor("e"), (std::vector<std::string>{"pickUpButton", "useButton"}));
    EXPECT_TRUE(in.keyMap().buttonsFor("q").empty());
    EXPECT_EQ(in.keyMap().buttonsFor("space"), std::vector<std::string>{"JumpButton"});

    in.configureScene(nlohmann::json{{"name", "Plain"}});
    EXPECT_EQ(in.keyMap().buttonsFor("e"), std::vector<std::string>{"PickUpButton"});
    EXPECT_EQ(in.keyMap().bindings, KeyMap::defaults());

    // A malformed section is reported and leaves the defaults.
    testing::internal::CaptureStderr();
    in.configureScene(nlohmann::json::parse(R"({"input": {"buttons": [{"button": "x"}, 3]}})"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("input section"), std::string::npos);
    EXPECT_EQ(in.keyMap().bindings, KeyMap::defaults());
}

TEST(KeyMapTest, GameCodeExtendsTheTable) {
    KeyMap map;
    map.bindButton("R", "ReloadButton");
    EXPECT_EQ(map.buttonsFor("r"), std::vector<std::string>{"ReloadButton"});
    map.unbindButtons("c");
    EXPECT_TRUE(map.buttonsFor("c").empty());
    EXPECT_EQ(map.buttonsFor("left ctrl"), std::vector<std::string>{"CrouchButton"});
}

} // namespace
} // namespace morva
