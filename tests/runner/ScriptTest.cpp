#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"
#include "platform/store/SettingsStore.h"
#include "runner/Script.h"
#include "runner/ScriptHost.h"

using namespace morva;

namespace morva {
class Lamp : public Behaviour {
public:
    bool lit = false;
    int presses = 0;
    float glow = 0.5f;
    ObjectRef partner;
    void toggleLit() { lit = !lit; }
    Sequence fadeIn() {
        while (glow < 1.0f) {
            glow += 0.25f;
            co_await wait(0.1);
        }
    }
    void addPresses(int n) { presses += n; }
};
MORVA_REGISTER(Lamp, MORVA_FIELD(lit) MORVA_FIELD(presses) MORVA_FIELD(glow) MORVA_FIELD(partner)
                         MORVA_OP(toggleLit) MORVA_OP(fadeIn) MORVA_OP(addPresses))
}  // namespace morva

namespace {

class FakeHost : public ScriptHost {
public:
    std::vector<std::string> events;
    void fingerDown(int id, Vec2 p) override { events.push_back("down " + std::to_string(id) + " " + std::to_string(int(p.x))); }
    void fingerMove(int id, Vec2) override { events.push_back("move " + std::to_string(id)); }
    void fingerUp(int id) override { events.push_back("up " + std::to_string(id)); }
    void key(const std::string& k, bool d) override { events.push_back("key " + k + (d ? " down" : " up")); }
    std::string press(GameObject& o) override {
        if (!o.activeInHierarchy()) return o.name() + " is not active";
        events.push_back("press " + o.name());
        return "";
    }
    std::string choose(Component&, int i) override { events.push_back("choose " + std::to_string(i)); return ""; }
    std::string toggle(Component&, bool on) override { events.push_back(on ? "toggle on" : "toggle off"); return ""; }
    std::string screenshot(const std::string&) override { return "no renderer"; }
    void place(GameObject& o, const Vec3& p, const Quat& r) override {
        o.transform().setPosition(p);
        o.transform().setRotation(r);
    }
};

struct Fixture {
    Engine engine;
    FakeHost host;
    ScriptRunner runner{engine, host, 0.02f};
    std::vector<std::string> output, errors;
    explicit Fixture(const std::filesystem::path& settingsDir) {
        engine.setSettings(std::make_unique<SettingsStore>(settingsDir));
        auto doc = SceneLoader::parse(R"J({"name": "T", "objects": [
            {"name": "Lamp", "components": [{"type": "Lamp", "partner": "Other Lamp"}]},
            {"name": "Other Lamp", "position": [0, 0, 4], "components": [{"type": "Lamp"}]},
            {"name": "Hidden", "active": false},
            {"name": "TempNavObjects(Clone)"}]})J", "t.json");
        engine.finishBuilt(SceneLoader::build(engine, doc, "t.json"), true);
        runner.out = [this](const std::string& s) { output.push_back(s); };
        runner.err = [this](const std::string& s) { errors.push_back(s); };
    }
};

std::filesystem::path tempDir() {
    auto p = std::filesystem::temp_directory_path() / ("morva-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
}

}  // namespace

TEST(Script, ExitCodesAndMessages) {
    struct Case { const char* script; int code; const char* message; };
    const Case cases[] = {
        {"frames 2\nexpect Lamp.Lamp.lit == false\n", 0, ""},
        {"set Lamp.Lamp.lit true\nexpect Lamp.Lamp.lit == false\nframes 1\n", 1, "actual Lamp.Lamp.lit = true"},
        {"expect @Lamp.glow ~= 0.505\n", 0, ""},
        {"expect @Lamp.glow > 0.6\n", 1, "actual @Lamp.glow = 0.5"},
        {"jump 3\n", 2, "unknown command jump"},
        {"expect Nobody.active == true\n", 2, "no object \"Nobody\""},
        {"expect Lamp.Lamp.nope == 1\n", 2, "Lamp has no field nope"},
        {"set Lamp.Lamp.presses 1.5\n", 2, "cannot set Lamp.presses (int)"},
        {"expect-active Hidden\n", 1, "Hidden is inactive"},
        {"expect-missing \"TempNavObjects(Clone)\"\n", 1, "exists"},
        {"expect Lamp.Lamp.lit = true\n", 2, "unknown operator ="},
        {"press Hidden\n", 1, "Hidden is not active"},
        {"call Lamp.Lamp.addPresses\n", 2, "takes 1 argument"},
        {"print \"Other Lamp\".position\n", 0, ""},
    };
    for (const Case& c : cases) {
        Fixture f(tempDir());
        const int code = f.runner.runText(c.script, "s.txt");
        EXPECT_EQ(code, c.code) << c.script;
        std::string all;
        for (auto& e : f.errors) all += e;
        EXPECT_NE(all.find(c.message), std::string::npos) << c.script << " -> " << all;
        if (c.code == 0) {
            EXPECT_TRUE(f.errors.empty()) << all;
        }
    }
}

TEST(Script, FailedExpectStopsTheRestAndNamesTheLine) {
    Fixture f(tempDir());
    const int code = f.runner.runText("frames 1\nexpect Lamp.Lamp.presses == 2\nset Lamp.Lamp.presses 5\n", "s.txt");
    EXPECT_EQ(code, 1);
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_EQ(f.errors[0].rfind("s.txt:2: expect Lamp.Lamp.presses == 2", 0), 0u) << f.errors[0];
    EXPECT_EQ(f.engine.findAny("Lamp")->getComponent<Lamp>()->presses, 0) << "the remaining lines are skipped";
}

TEST(Script, WalksReferencesCallsOperationsAndStartsSequences) {
    Fixture f(tempDir());
    const char* script =
        "set @Lamp.partner.Lamp.presses 4\n"
        "expect \"Other Lamp\".Lamp.presses == 4\n"
        "call Lamp.Lamp.toggleLit\n"
        "expect Lamp.Lamp.lit == true\n"
        "call Lamp.Lamp.addPresses 3\n"
        "expect Lamp.Lamp.presses == 3\n"
        "call Lamp.Lamp.fadeIn\n"
        "expect Lamp.Lamp.glow ~= 0.75\n"
        "wait 0.25\n"
        "expect Lamp.Lamp.glow ~= 1\n"
        "set Lamp.position (1, 2, 3)\n"
        "expect Lamp.position == (1, 2, 3.0004)\n"
        "place Lamp \"Other Lamp\" (0, 0, -2)\n"
        "expect Lamp.position == (0, 0, 2)\n"
        "expect Lamp.Lamp.partner == \"Other Lamp\"\n"
        "setpref DiffData 3\n"
        "expect-pref DiffData == 3\n"
        "expect-pref fogOnOff == 0\n"
        "tap 10 20\n"
        "key w down\n"
        "toggle Lamp on\n";
    EXPECT_EQ(f.runner.runText(script, "s.txt"), 2) << "toggle on an object without a toggle is an error";
    ASSERT_FALSE(f.errors.empty());
    EXPECT_NE(f.errors.back().find("no toggle at Lamp"), std::string::npos) << f.errors.back();
    EXPECT_EQ(f.host.events, (std::vector<std::string>{"down 0 10", "up 0", "key w down"}));
}

TEST(Script, LineSplittingKeepsQuotesAndVectors) {
    EXPECT_EQ(splitScriptLine("expect \"Main Camera\".position == (1, 2, 3) # note"),
              (std::vector<std::string>{"expect", "\"Main Camera\".position", "==", "(1,2,3)"}));
    EXPECT_THROW(splitScriptLine("print \"open"), ScriptRunner::Error);
}
