// Scene files checked and loaded with every service of the game present.
#include <gtest/gtest.h>
#include <unistd.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "runner/Game.h"

namespace morva {
// A behaviour naming a sound, as the game's sound players do.
class ClickSound : public Behaviour {
public:
    // Registered under the key "click", which lets a scene document name a sound file that exists
    // or one that does not.
    AudioClip click;
};
// clang-format off
// clang-format off
MORVA_REGISTER(ClickSound, MORVA_FIELD(click))
// clang-format on
// clang-format on
} // namespace morva

using namespace morva;

namespace {

// Gives each caller a separate engine with the game's services, so the physics, render,
// navigation, input and audio sections of a scene are judged too. The asset root is the folder
// that names such as sounds/tone_1s.wav are looked up in.
std::unique_ptr<Engine> gameEngine() {
    auto e = std::make_unique<Engine>();
    e->assets().addRoot("tests/fixtures/audio");
    addGameServices(*e, true);
    return e;
}

// One sample from each of four services, enough to notice a scene that was applied to some of them
// before it was refused.
struct Settings {
    float gravityY, navRadius;
    bool fog;
    std::vector<std::string> eButtons;
};

Settings settingsOf(const Engine& e) {
    return {e.service<PhysicsWorld>().gravity().y, e.service<Navigation>().settings().agentRadius,
            e.service<Renderer>().settings().fog, e.service<Input>().keyMap().buttonsFor("e")};
}

// The numbers are those that loading settled.json must give, so a change to that scene has to be
// repeated here. It runs after the good load and again after each refusal; the same values both
// times mean that nothing was half applied. The text in when tells the calls apart in a failure.
void expectSettled(const Engine& e, const char* when) {
    const Settings s = settingsOf(e);
    EXPECT_FLOAT_EQ(s.gravityY, -5) << when;
    EXPECT_FLOAT_EQ(s.navRadius, 0.5f) << when;
    EXPECT_TRUE(s.fog) << when;
    EXPECT_EQ(s.eButtons, std::vector<std::string>{"UseButton"}) << when;
    EXPECT_TRUE(e.service<PhysicsWorld>().getIgnoreLayerCollision(8, 9)) << when;
    EXPECT_EQ(e.sceneName(), "Settled") << when;
    EXPECT_NE(e.findAny("Floor"), nullptr) << when;
}

// A file that cannot be opened gives an empty string, so it shows up as a mismatch in the caller's
// comparison.
std::string text(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST(SceneCheck, ARefusedSceneLeavesEveryServiceAsItWas) {
    auto e = gameEngine();
    e->loadSceneNow("tests/fixtures/runner/settled.json");
    expectSettled(*e, "after the first load");

    EXPECT_THROW(e->loadSceneNow("tests/fixtures/runner/refused_unknown_type.json"), SceneError);
    expectSettled(*e, "after a refused load");

    // A scene switch during play refuses it the same way and says why.
    testing::internal::CaptureStderr();
    // Unlike loadSceneNow(), this route does not throw to the caller. The refusal is read from
    // stderr after the next frame(), so the capture has to start before both calls.
    e->loadScene("tests/fixtures/runner/refused_unknown_type.json");
    e->frame(1.0f / 60);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("NoSuchComponent"), std::string::npos) << said;
    EXPECT_NE(said.find("the running scene stays"), std::string::npos) << said;
    expectSettled(*e, "after a refused switch");
    EXPECT_EQ(e->findAny("Ghost"), nullptr);
}

// Checking a file and loading it judge it alike: what --validate passes loads,
// what it refuses does not, each problem naming file and key.
TEST(SceneCheck, ValidateAndLoadRefuseTheSameFilesNamingFileAndKey) {
    // Every string in expected must occur somewhere in the joined problems. An empty list means
    // that the document is valid and has to load.
    struct Case {
        const char* doc;
        std::vector<std::string> expected; // one problem line each
    };
    // Some rows fail only after a calculation. Farther sits at 9000 inside a parent at 9000, so
    // its world position is 18000 and the bounds must be checked on that sum. 1e39 is beyond the
    // largest float, about 3.4e38, but 1e20 would fit and is still refused, so the limit is
    // tighter than the type. The last two rows differ only in the sound file, which shows that the
    // missing file causes the refusal.
    const Case cases[] = {
        {R"({"physics": {"gravity": "down"}, "render": {"fog": "yes"}, "navigation": {"agentRadius": "wide"}})",
         {"physics.gravity", "render.fog", "navigation.agentRadius"}},
        {R"({"physics": {"gravity": [0, -9.81, 0], "gravty": 1}})", {"physics.gravty: unknown setting"}},
        {R"({"physics": {"ignoreLayerPairs": [[1, 40]]}})", {"physics.ignoreLayerPairs: [1,40]"}},
        {R"({"physics": [0, -1, 0]})", {"physics: must be an object"}},
        {R"({"input": {"buttons": [{"key": "e", "button": 3}]}})", {"input.buttons"}},
        {R"({"audio": {"volume": 1}})", {"audio.volume: unknown setting"}},
        {R"({"name": 7, "objects": []})", {"name: must be a string"}},
        {R"({"objects": [{"name": "L", "components": [{"type": "Light", "lightType": 2147483647}]}]})",
         {"L: Light.lightType: expected one of 0..2"}},
        {R"({"objects": [{"name": "C", "components": [{"type": "Camera", "clearFlags": -1}]}]})",
         {"C: Camera.clearFlags: expected one of"}},
        {R"({"objects": [{"name": "L", "components": [{"type": "Light", "range": 1e39}]}]})",
         {"L: Light.range: numbers must lie within"}},
        {R"({"objects": [{"name": "B", "components": [{"type": "BoxCollider", "size": [1e20, 1, 1]}]}]})",
         {"B: BoxCollider.size: numbers must lie within"}},
        {R"({"objects": [{"name": "Far", "position": [1e20, 0, 0]}]})", {"Far: position: numbers must lie within"}},
        {R"({"objects": [{"name": "Far", "position": [9000, 0, 0], "children": [{"name": "Farther", "position": [9000, 0, 0]}]}]})",
         {"Far/Farther: lies outside the world's bounds"}},
        {R"({"objects": [{"name": "Menu", "components": [{"type": "ClickSound", "click": "sounds/no_such_click.wav"}]}]})",
         {"Menu: ClickSound.click", "no_such_click.wav"}},
        {R"({"objects": [{"name": "Menu", "components": [{"type": "ClickSound", "click": "sounds/tone_1s.wav"}]}]})",
         {}},
    };
    // The process id keeps test runs that go on at the same time out of each other's files.
    const auto dir = std::filesystem::path(testing::TempDir()) / ("scene-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    int n = 0;
    for (const Case& c : cases) {
        const auto file = dir / ("case" + std::to_string(n++) + ".json");
        std::ofstream(file) << c.doc;
        // A new engine for each document, so settings or assets from an earlier case cannot sway
        // the result. Checking and loading share its assets.
        auto e = gameEngine();
        const auto problems = SceneLoader::validate(file, e->assets());
        std::string all;
        for (const auto& p : problems) all += p + "\n";
        EXPECT_EQ(problems.empty(), c.expected.empty()) << c.doc << "\n" << all;
        for (const auto& part : c.expected) {
            EXPECT_NE(all.find(part), std::string::npos) << c.doc << "\n" << all;
            EXPECT_NE(all.find(file.string()), std::string::npos) << all;
        }
        bool loaded = true;
        // Only SceneError counts as a refusal. Another type of exception leaves the loop and fails
        // the test.
        try {
            e->loadSceneNow(file.string());
        } catch (const SceneError&) {
            loaded = false;
        }
        // Compared with what validate() found and not with the table, so the two are held to each
        // other directly.
        EXPECT_EQ(loaded, problems.empty()) << c.doc << "\n" << all;
    }
    std::filesystem::remove_all(dir);
}

TEST(SceneCheck, ValidatingTouchesNoSettings) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("validate-settings-" + std::to_string(::getpid()));
    // The count at the end expects a single entry, so leftovers must go before the folder is made
    // again.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "settings.json";
    std::ofstream(file) << "{ damaged";
    Options o;
    // Set before the engine is made, because makeGameEngine() is given the options as well. The
    // test thus covers both making the engine and checking the scene.
    o.validate = true;
    o.settingsDir = dir.string();
    o.validateFiles = {"tests/fixtures/runner/settled.json"};
    auto e = makeGameEngine(o, "morva");
    EXPECT_EQ(validateScenes(o.validateFiles, *e), 0);
    EXPECT_EQ(text(file), "{ damaged") << "the damaged file stays where it is";
    // A default-made directory iterator is the end, so the distance is the number of entries: the
    // one settings.json written above.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "nothing else is written";
    std::filesystem::remove_all(dir);
}
