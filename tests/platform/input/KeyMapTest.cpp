/*
 * Checks how key names become stick movement and button names, and that the printed binding tables
 * match the controls page. Tests with an engine add an Input service, feed it keys or a scene, and
 * read moveVector() or keyMap(); the others use a bare KeyMap. Pages, scenes and fixtures are
 * opened by relative path, so the working directory must be the one that holds docs, assets and
 * tests.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneSections.h"
#include "platform/input/Input.h"

namespace morva {
namespace {

TEST(KeyMapTest, MovementKeysSteerTheVirtualStick) {
    // Two keys at right angles add up to (1, 1), length 1.414; scaled back to length 1, each axis
    // is 0.7071.
    const float d = 0.70710678f;
    const std::vector<std::pair<std::vector<std::string>, Vec2>> cases{
        {{}, {0, 0}},         {{"w"}, {0, 1}},         {{"s"}, {0, -1}},
        {{"a"}, {-1, 0}},     {{"d"}, {1, 0}},         {{"up"}, {0, 1}},
        {{"left"}, {-1, 0}},  {{"w", "d"}, {d, d}},    {{"s", "left"}, {-d, -d}},
        {{"w", "s"}, {0, 0}}, {{"left", "d"}, {0, 0}}, {{"e"}, {0, 0}},
    };
    for (const auto& [keys, expected] : cases) {
        // A new engine for each case, so no held key carries over into the next one.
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
        // Releasing must bring the vector back to exactly zero, hence the comparison without
        // tolerance.
        for (const auto& k : keys) in.key(k, false);
        e.frame(0.016f);
        EXPECT_EQ(in.moveVector(), Vec2(0, 0));
    }
}

TEST(KeyMapTest, TablePrintsOneRowPerActionForTheControlsPage) {
    const std::string text = KeyMap().describe();
    for (const char* row : {
             "| W, Up arrow | move forward | move stick |",
             "| E | pick up or use what you aim at | `PickUpButton` |",
             "| C, Left Ctrl, Right Ctrl | crouch or stand up | `CrouchButton` |",
             "| X | use the weapon you hold | `ShootButton`, `SprayButton`, `TrapButton` |",
             "| Esc | options menu, or back | `OptionsButton` |",
             "right button held",
         })
        EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;

    // Without a label the row falls back to "press" and the button name, and the key is printed in
    // upper case.
    KeyMap unlabelled;
    unlabelled.bindButton("r", "ReloadButton");
    EXPECT_NE(unlabelled.describe().find("| R | press ReloadButton | `ReloadButton` |"), std::string::npos);
}

// docs/controls.md carries the table; it must not drift from the code.
TEST(KeyMapTest, ControlsPageShowsTheCurrentTable) {
    std::ifstream in("docs/controls.md");
    ASSERT_TRUE(in) << "docs/controls.md is missing";
    std::stringstream page;
    // Reads the whole page with its line breaks, so the table of several lines can be found in one
    // search.
    page << in.rdbuf();
    const std::string table = KeyMap().describe();
    EXPECT_NE(page.str().find(table), std::string::npos) << "docs/controls.md needs this table:\n" << table;
}

// The page also lists what each scene with keys of its own binds, from the scene file itself.
TEST(KeyMapTest, ControlsPageShowsTheKeysScenesBind) {
    std::ifstream in("docs/controls.md");
    ASSERT_TRUE(in) << "docs/controls.md is missing";
    std::stringstream page;
    page << in.rdbuf();
    for (const char* scene : {"assets/scenes/Menu.json"}) {
        std::ifstream file(scene);
        ASSERT_TRUE(file) << scene;
        Engine e;
        Input& input = e.addService(std::make_unique<Input>(e));
        input.applyScene(nlohmann::json::parse(file));
        const std::string table = input.keyMap().describeSceneKeys();
        // Without this check an empty table would pass the next one, since an empty string is
        // found in any text.
        EXPECT_NE(table.find("| Esc |"), std::string::npos) << scene << "\n" << table;
        EXPECT_NE(page.str().find(table), std::string::npos)
            << "docs/controls.md needs this table for " << scene << ":\n"
            << table;
    }
}

TEST(KeyMapTest, SceneRebindsButtonKeysAndTheNextSceneStartsFromDefaults) {
    Engine e;
    Input& in = e.addService(std::make_unique<Input>(e));
    // Input must be added before the load: the load itself, with no applyScene() call here,
    // changes the bindings.
    e.loadSceneNow("tests/fixtures/input/rebound_keys.json");
    EXPECT_EQ(in.keyMap().buttonsFor("e"), (std::vector<std::string>{"pickUpButton", "useButton"}));
    EXPECT_TRUE(in.keyMap().buttonsFor("q").empty());
    EXPECT_EQ(in.keyMap().buttonsFor("space"), std::vector<std::string>{"JumpButton"});
    EXPECT_NE(in.keyMap().describe().find("| E | use | `useButton` |"), std::string::npos) << in.keyMap().describe();

    // A scene without an input section goes back to the defaults instead of keeping the last
    // scene's keys.
    in.applyScene(nlohmann::json{{"name", "Plain"}});
    EXPECT_EQ(in.keyMap().buttonsFor("e"), std::vector<std::string>{"PickUpButton"});
    EXPECT_EQ(in.keyMap().bindings, KeyMap::defaults());

    // A malformed section is refused by the check, entry by entry.
    const auto bad =
        nlohmann::json::parse(R"({"input": {"buttons": [{"button": "x"}, 3, {"key": "e", "button": 4}]}})");
    // One problem per entry: the first has no key, the second is no object, the third names its
    // button with a number.
    const auto problems = SceneSections::check(bad);
    ASSERT_EQ(problems.size(), 3u);
    for (const auto& p : problems) EXPECT_NE(p.find("input.buttons"), std::string::npos) << p;
}

TEST(KeyMapTest, GameCodeExtendsTheTable) {
    KeyMap map;
    // Bound as "R" and found as "r": case does not matter here.
    map.bindButton("R", "ReloadButton");
    EXPECT_EQ(map.buttonsFor("r"), std::vector<std::string>{"ReloadButton"});
    // Unbinding works on one key, so left ctrl keeps the button it shared with c.
    map.unbindButtons("c");
    EXPECT_TRUE(map.buttonsFor("c").empty());
    EXPECT_EQ(map.buttonsFor("left ctrl"), std::vector<std::string>{"CrouchButton"});
}

} // namespace
} // namespace morva
