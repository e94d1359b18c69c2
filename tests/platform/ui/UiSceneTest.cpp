/*
 * Loads a menu from a scene file and checks that its widgets arrive with the right settings and
 * can be driven by name. callOp finds an object, its component and a registered operation by text,
 * then runs it, and the listeners and return values show whether it acted as a user's touch would.
 * The last test leaves the loaded scene aside and checks the error for a malformed rectangle.
 */
#include "UiTestSupport.h"

#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"

namespace morva::test {
namespace {

struct UiSceneTest : UiTest {
    // Runs after the base class has added the services. The path is relative, so the tests must
    // start in the directory that holds tests/.
    UiSceneTest() { e.loadSceneNow("tests/fixtures/ui/menu.json"); }
    // The way the script runner reaches widgets: by object, type name and operation name.
    Value callOp(const std::string& object, const std::string& type, const std::string& op, ValueList args = {}) {
        GameObject* o = e.findAny(object);
        // Each lookup that finds nothing throws with the missing name, so a misspelt name ends the
        // test with a readable message.
        if (!o) throw std::runtime_error("no object " + object);
        Component* c = o->getComponent(type);
        if (!c) throw std::runtime_error("no " + type + " on " + object);
        const OpInfo* info = c->type()->op(op);
        if (!info) throw std::runtime_error("no op " + op);
        return info->call(*c, args);
    }
};

TEST_F(UiSceneTest, WidgetsComeFromTheSceneFile) {
    frame();
    // findAny takes a path as well as a bare name, and both forms are used here.
    const PixelRect play = *uiScreenRect(*e.findAny("Canvas/PlayButton"));
    EXPECT_EQ(play, (PixelRect{540, 330, 200, 60}));
    const ScreenTexture& options = *e.findAny("OptionsButton")->getComponent<ScreenTexture>();
    EXPECT_EQ(options.pixelInset, (PixelRect{-32, -16, 64, 32.5f}));
    // The lower-left corner of the texture, (1120, 20), which counts as inside.
    EXPECT_TRUE(options.hitTest({1152 - 32, 36 - 16}));

    const Toggle& darker = *e.findAny("DarkerToggle")->getComponent<Toggle>();
    EXPECT_TRUE(darker.isOn());
    EXPECT_EQ(darker.group.get(), e.findAny("Canvas/Modes")->getComponent<ToggleGroup>());
    EXPECT_EQ(e.findAny("Difficulty")->getComponent<Dropdown>()->captionText(), "Normal");
    const auto texts = drawnTexts();
    // The dropdown gives its caption and its arrow; its options are not drawn while the list is
    // closed.
    EXPECT_EQ(texts, (std::vector<std::string>{"Play", "Normal", "\u2193"}));
}

TEST_F(UiSceneTest, ScriptOperationsActAsTheUserWould) {
    int clicks = 0;
    e.findAny("PlayButton")->getComponent<Button>()->onClick.addListener([&] { ++clicks; });
    std::vector<std::string> log;
    for (const char* name : {"DarkerToggle", "LockToggle"})
        e.findAny(name)->getComponent<Toggle>()->onValueChanged.addListener(
            [&log, name](bool on) { log.push_back(std::string(name) + (on ? " on" : " off")); });
    std::vector<int> chosen;
    e.findAny("Difficulty")->getComponent<Dropdown>()->onValueChanged.addListener([&](int v) { chosen.push_back(v); });

    // press OBJECT
    EXPECT_EQ(callOp("PlayButton", "Button", "click"), Value(true));
    EXPECT_EQ(clicks, 1);
    // toggle PATH on|off
    EXPECT_EQ(callOp("Canvas/LockToggle", "Toggle", "setOn", {true}), Value(true));
    // The two toggles share a group that allows one at a time. The old one switches off and
    // reports before the new one reports on.
    EXPECT_EQ(log, (std::vector<std::string>{"DarkerToggle off", "LockToggle on"}));
    EXPECT_EQ(callOp("Canvas/LockToggle", "Toggle", "setOn", {false}), Value(false)); // the group keeps one on
    // choose PATH INDEX
    EXPECT_EQ(callOp("Canvas/Difficulty", "Dropdown", "choose", {4}), Value(true));
    // An index outside the options is refused without a notification, so the listener has heard
    // only the 4.
    EXPECT_EQ(callOp("Canvas/Difficulty", "Dropdown", "choose", {7}), Value(false));
    EXPECT_EQ(chosen, std::vector<int>{4});
    // a texture button's tap
    EXPECT_EQ(callOp("OptionsButton", "ScreenTexture", "tap"), Value(true));
    // The tap starts a touch, which shows in the Input service after the next frame.
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    // The middle of the texture: 1152 - 32 + 32 across and 36 - 16 + 16.25 up.
    EXPECT_EQ(in.getTouch(0).position, Vec2(1152, 36.25f));

    // Greyed out: the script's press does nothing, like a finger.
    e.findAny("PlayButton")->getComponent<Button>()->interactable = false;
    EXPECT_EQ(callOp("PlayButton", "Button", "click"), Value(false));
    EXPECT_EQ(clicks, 1);

    // Setting the reflected value notifies, like setValue.
    const FieldInfo* value = Registry::global().find("Dropdown")->field("value");
    // Writing through the registered field must reach the same listeners, or a value set by
    // reflection would change the widget unheard.
    value->set(*e.findAny("Difficulty")->getComponent("Dropdown"), Value(1));
    EXPECT_EQ(chosen, (std::vector<int>{4, 1}));
}

TEST_F(UiSceneTest, BadRectangleInASceneIsReportedWithItsPlace) {
    const auto doc = nlohmann::json::parse(R"({"name": "Bad", "objects": [
        {"name": "Tex", "components": [{"type": "ScreenTexture", "pixelInset": [1, 2, 3]}]}]})");
    try {
        SceneLoader::check(doc, "bad.json");
        // Reached only if check() accepts the document. The catch takes SceneError alone, so
        // another kind of exception still fails the test.
        FAIL() << "accepted a three-number rectangle";
    } catch (const SceneError& err) {
        const std::string what = err.what();
        // The message must name the object, the component and the field, and also the expected
        // form, so that a scene's author can find the entry.
        EXPECT_NE(what.find("Tex: ScreenTexture.pixelInset"), std::string::npos) << what;
        EXPECT_NE(what.find("[x, y, width, height]"), std::string::npos) << what;
    }
}

} // namespace
} // namespace morva::test
