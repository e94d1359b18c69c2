/*
 * Runs short scripts against a small scene and checks the exit code, the messages and what
 * changed. The components defined here are registered, so scripts can reach their fields and
 * operations by name. Fixture builds the scene, connects the runner to the engine and to a host
 * that records input, and collects printed and error lines. The code is 0 when every line held, 1
 * when an expectation or a press failed, and 2 when a line could not be carried out. Table tests
 * make a new Fixture for each row, so no row sees another's changes to the scene.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"
#include "platform/store/SettingsStore.h"
#include "runner/Script.h"
#include "runner/ScriptHost.h"

using namespace morva;

namespace morva {
// Carried by the inactive object "Hidden", which makes it the case for reaching a component whose
// object is switched off.
class Bell : public Behaviour {
public:
    // Open to both set and ring(): a script sets 2, calls ring once and reads 3, which shows that
    // both reached the same component.
    int rings = 0;
    void ring() { ++rings; }
};
// clang-format off
// clang-format off
MORVA_REGISTER(Bell, MORVA_FIELD(rings) MORVA_OP(ring))
// clang-format on
// clang-format on

// Registered, but carried by no object of the fixture.
class Siren : public Behaviour {};
// clang-format off
// clang-format off
MORVA_REGISTER(Siren)
// clang-format on
// clang-format on

class Lamp : public Behaviour {
public:
    bool lit = false;
    int presses = 0;
    // 0.5 and the step of 0.25 are exact in a float, so fadeIn() lands on 1.0 exactly and stops
    // after two steps.
    float glow = 0.5f;
    // Given by object name in the scene. The first lamp points to "Other Lamp", whose own partner
    // stays empty, so scripts can meet both a filled and an empty reference.
    ObjectRef partner;
    // Refers to a component, so a path through it reaches Bell's own fields, as in bell.rings, and
    // also its object's properties, as in bell.active.
    CompRef<Bell> bell;
    void toggleLit() { lit = !lit; }
    // The first step runs at the call, so a script reads 0.75 on the very next line. The second
    // follows after the 0.1 second wait and brings glow to 1.
    Sequence fadeIn() {
        while (glow < 1.0f) {
            glow += 0.25f;
            co_await wait(0.1);
        }
    }
    // Needs one argument, so calling it without a number is the case for the argument count error.
    void addPresses(int n) { presses += n; }
};
// clang-format off
// clang-format off
MORVA_REGISTER(Lamp, MORVA_FIELD(lit) MORVA_FIELD(presses) MORVA_FIELD(glow) MORVA_FIELD(partner)
                         MORVA_FIELD(bell) MORVA_OP(toggleLit) MORVA_OP(fadeIn) MORVA_OP(addPresses))
// clang-format on
// clang-format on
} // namespace morva

namespace {

// Records what the runner asks for, so tests can compare the order of events. An empty string
// means success and any other text is the reason for a failure, which the runner puts into its
// message. place() is the exception: it really moves the object, because later script lines read
// the position back.
class FakeHost : public ScriptHost {
public:
    std::vector<std::string> events;
    void fingerDown(int id, Vec2 p) override {
        events.push_back("down " + std::to_string(id) + " " + std::to_string(int(p.x)));
    }
    void fingerMove(int id, Vec2) override { events.push_back("move " + std::to_string(id)); }
    void fingerUp(int id) override { events.push_back("up " + std::to_string(id)); }
    void key(const std::string& k, bool d) override { events.push_back("key " + k + (d ? " down" : " up")); }
    // An inactive object is refused before anything is recorded. The runner ends with 1 for this,
    // the code of a failed expectation, and not with 2.
    std::string press(GameObject& o) override {
        if (!o.activeInHierarchy()) return o.name() + " is not active";
        events.push_back("press " + o.name());
        return "";
    }
    std::string choose(Component&, int i) override {
        events.push_back("choose " + std::to_string(i));
        return "";
    }
    // Reached only for an object that has a toggle. Otherwise the runner reports "no toggle at"
    // itself and no event appears.
    std::string toggle(Component&, bool on) override {
        events.push_back(on ? "toggle on" : "toggle off");
        return "";
    }
    // Fails every time, to show that the host's reason ends up in the runner's message with code
    // 2.
    std::string screenshot(const std::string&) override { return "no renderer"; }
    // Gets the finished position: the runner has already added the offset to the other object's
    // place.
    void place(GameObject& o, const Vec3& p, const Quat& r) override {
        o.transform().setPosition(p);
        o.transform().setRotation(r);
    }
};

// The order of members matters. The runner is built from engine and host, so both must be declared
// before it; they are then also destroyed after it.
struct Fixture {
    Engine engine;
    FakeHost host;
    ScriptRunner runner{engine, host, 0.02f};
    std::vector<std::string> output, errors;
    explicit Fixture(const std::filesystem::path& settingsDir) {
        // The store lies in the folder the test passes in, which keeps the pref commands away from
        // a player's own settings.
        engine.setSettings(std::make_unique<SettingsStore>(settingsDir));
        auto doc = SceneLoader::parse(R"J({"name": "T", "objects": [
            {"name": "Lamp", "components": [{"type": "Lamp", "partner": "Other Lamp", "bell": "Hidden"}]},
            {"name": "Other Lamp", "position": [0, 0, 4], "components": [{"type": "Lamp"}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Bell"}]},
            {"name": "TempNavObjects(Clone)"}]})J",
                                      "t.json");
        // The scene has to be in the engine before the first script line, since paths begin with
        // an object found by name or by class.
        engine.finishBuilt(SceneLoader::build(engine, doc, "t.json"), true);
        // Both callbacks hold this, so a Fixture must stay where it was made and not be copied or
        // moved.
        runner.out = [this](const std::string& s) { output.push_back(s); };
        runner.err = [this](const std::string& s) { errors.push_back(s); };
    }
};

// Every call in one process gives the same folder, and an existing one is accepted. Fixtures
// therefore share whatever files are left in it.
std::filesystem::path tempDir() {
    auto p = std::filesystem::temp_directory_path() / ("morva-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
}

} // namespace

TEST(Script, ExitCodesAndMessages) {
    struct Case {
        const char* script;
        int code;
        const char* message;
    };
    // The scene starts with lit false, presses 0 and glow 0.5. A set works at once: in the second
    // row the next line already sees true, with no frame between. ~= accepts 0.505 for 0.5, so it
    // allows a small difference. 1.5 for the int field presses is an error and is not rounded.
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
        // An empty message is found in any text, so for rows with code 0 the check below, that no
        // error was reported, is the one that counts.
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
    // rfind() from position 0 matches only at the very start, so the message must begin with file,
    // line number and command.
    EXPECT_EQ(f.errors[0].rfind("s.txt:2: expect Lamp.Lamp.presses == 2", 0), 0u) << f.errors[0];
    EXPECT_EQ(f.engine.findAny("Lamp")->getComponent<Lamp>()->presses, 0) << "the remaining lines are skipped";
}

TEST(Script, WalksReferencesCallsOperationsAndStartsSequences) {
    Fixture f(tempDir());
    // Later lines rely on earlier ones. The 4 goes to the partner's presses, so adding 3 to Lamp's
    // own gives 3 and not 7. Vectors compare with a tolerance: 3.0004 counts as 3. place takes the
    // other object's position plus the offset, so z is 4 - 2 = 2. A pref that the script never
    // set, fogOnOff, reads as 0.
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
    // The last line is meant to fail. An expectation that failed earlier would have ended the
    // script with 1, so 2 together with the message below shows that the lines before it held.
    EXPECT_EQ(f.runner.runText(script, "s.txt"), 2) << "toggle on an object without a toggle is an error";
    ASSERT_FALSE(f.errors.empty());
    EXPECT_NE(f.errors.back().find("no toggle at Lamp"), std::string::npos) << f.errors.back();
    // tap becomes a down and an up of finger 0, and the host notes only x, here 10.
    EXPECT_EQ(f.host.events, (std::vector<std::string>{"down 0 10", "up 0", "key w down"}));
}

TEST(Script, LineSplittingKeepsQuotesAndVectors) {
    // A quoted name keeps its quotes and its space and stays joined to the rest of the path.
    // Spaces inside brackets are dropped, so a vector is one word, and text from # on is left out.
    EXPECT_EQ(splitScriptLine("expect \"Main Camera\".position == (1, 2, 3) # note"),
              (std::vector<std::string>{"expect", "\"Main Camera\".position", "==", "(1,2,3)"}));
    EXPECT_THROW(splitScriptLine("print \"open"), ScriptRunner::Error);
}

// Numbers, values and paths a careless or hostile script gives: each stops the
// script at its line, as an error (2) or, for an expectation that cannot hold,
// as a failure (1).
TEST(Script, BadValuesStopAtTheirLine) {
    // Lamp and 10000 times x make 10001 parts. The expected message gives that count, so the
    // length is checked before any part is looked up; the first x alone would already be an error.
    std::string longPath = "print Lamp";
    for (int i = 0; i < 10000; ++i) longPath += ".x";
    struct Case {
        std::string script;
        int code;
        const char* message;
    };
    // 2147483648 is 2^31, one more than the largest int. 1e39 does not fit a float and is
    // therefore reported as not finite. != with NaN fails just as == does, so it must not be
    // written as the opposite of ==. 0x10 is not read as a number but as the name of an object,
    // hence its message.
    const Case cases[] = {
        {"frames 1e18\n", 2, "N must be a whole number from 0 to 2147483647: 1e18"},
        {"frames 2147483648\n", 2, "N must be a whole number"},
        {"frames inf\n", 2, "N must be a whole number"},
        {"frames nan\n", 2, "N must be a whole number"},
        {"frames -1\n", 2, "N must be a whole number"},
        {"frames 1.5\n", 2, "N must be a whole number"},
        {"wait 1e18\n", 2, "SECONDS must be from 0 to"},
        {"wait inf\n", 2, "not a finite number: inf"},
        {"wait nan\n", 2, "not a finite number: nan"},
        {"wait -1\n", 2, "SECONDS must be from 0 to"},
        {"setpref DiffData 1e18\n", 2, "VALUE must be a whole number"},
        {"setpref DiffData 1.5\n", 2, "VALUE must be a whole number"},
        {"setpref DiffData 2147483648\n", 2, "VALUE must be a whole number"},
        {"expect Lamp.position == (nan,nan,nan)\n", 1, "a comparison with NaN never holds"},
        {"expect Lamp.position != (nan,nan,nan)\n", 1, "a comparison with NaN never holds"},
        {"expect Lamp.Lamp.glow < nan\n", 1, "actual Lamp.Lamp.glow = 0.5"},
        {"set Lamp.Lamp.glow nan\n", 2, "not a finite number: nan"},
        {"set Lamp.position (1,inf,0)\n", 2, "not a finite number: inf"},
        {"set Lamp.Lamp.glow 1e39\n", 2, "not a finite number: 1e39"},
        {"set Lamp.Lamp.presses 0x10\n", 2, "no object \"0x10\""},
        {"touch 1.5 10 10\n", 2, "ID must be a whole number"},
        {"tap 10 nan\n", 2, "not a finite number: nan"},
        {"screenshot shot.png\n", 2, "screenshot shot.png not written: no renderer"},
        {longPath + "\n", 2, "path has 10001 parts; at most 64"},
        {"print Lamp..active\n", 2, "empty part in path"},
        {"frames\n", 2, "usage: frames N"},
        {"place Lamp\n", 2, "usage: place OBJECT OTHER [(x,y,z)]"},
        {"place Lamp Lamp (0,0,1) extra\n", 2, "usage: place"},
    };
    for (const Case& c : cases) {
        Fixture f(tempDir());
        const std::string script = "frames 1\n" + c.script; // the bad line is line 2
        // Shortened because the long path would put about 20000 characters into the output.
        EXPECT_EQ(f.runner.runText(script, "bad.txt"), c.code) << c.script.substr(0, 60);
        // ASSERT and not EXPECT, because the next lines read errors[0], which must exist.
        ASSERT_EQ(f.errors.size(), 1u) << c.script.substr(0, 60);
        EXPECT_EQ(f.errors[0].rfind("bad.txt:2: ", 0), 0u) << f.errors[0].substr(0, 200);
        EXPECT_NE(f.errors[0].find(c.message), std::string::npos) << f.errors[0].substr(0, 200);
    }
}

// An OBJECT is a name, "@Class" (the first carrier, active or not) or a path
// ending on a reference; after "@Class" the carrier's own properties follow.
TEST(Script, ObjectsByClassAndByReference) {
    // The rows cover how a path goes on after its start. Behind @Class a name may be a field of
    // the component or a property of its object; behind a reference to an object it may be a
    // property or a component.
    struct Case {
        const char* script;
        int code;
        const char* message;
    };
    // Siren is a known type that no object carries, so it counts as missing, while the unknown
    // Sirene is an error; a misspelt class cannot make expect-missing pass. @Lamp is the first
    // lamp, its partner is Other Lamp, and that one's partner is empty: expect-missing holds
    // there, but expect-active ends with 2. Setting position.y to 5 leaves x and z alone, giving
    // (0,5,0).
    const Case cases[] = {
        {"expect-inactive @Bell\nexpect-active @Lamp\n", 0, ""},
        {"press @Bell\n", 1, "Hidden is not active"},
        {"expect-missing @Bell\n", 1, "Hidden exists"},
        {"expect-missing @Siren\n", 0, ""},
        {"expect-missing @Sirene\n", 2, "no component type Sirene"},
        {"press @Siren\n", 2, "no object carries Siren"},
        {"expect-missing @Lamp.partner.Lamp.partner\n", 0, ""},
        {"expect-missing @Lamp.partner\n", 1, "Other Lamp exists"},
        {"expect-active @Lamp.partner.Lamp.partner\n", 2, "Lamp.partner is empty"},
        {"expect-active @Lamp.glow\n", 2, "@Lamp.glow does not name an object"},
        {"place Lamp @Lamp.partner (0,0,-2)\nexpect Lamp.position == (0,0,2)\n", 0, ""},
        {"expect-inactive Lamp.Lamp.bell\npress Lamp.Lamp.bell\n", 1, "Hidden is not active"},
        {"set @Bell.active true\nexpect-active Hidden\nexpect @Bell.activeInHierarchy == true\n", 0, ""},
        {"set @Lamp.tag \"Lit\"\nexpect Lamp.tag == \"Lit\"\nexpect @Lamp.partner.tag == \"Untagged\"\n", 0, ""},
        {"set @Lamp.position.y 5\nexpect Lamp.position == (0,5,0)\nexpect @Lamp.position.y == 5\n", 0, ""},
        {"set Lamp.Lamp.bell.rings 2\ncall Lamp.Lamp.bell.ring\nexpect @Bell.rings == 3\n", 0, ""},
        {"expect Lamp.Lamp.bell.active == false\nset Lamp.Lamp.bell.layer 3\nexpect Hidden.layer == 3\n", 0, ""},
        {"set @Bell.activeInHierarchy true\n", 2, "\"Hidden\".activeInHierarchy is read-only"},
        {"set @Bell.layer 32\n", 2, "layer must be 0..31"},
        {"expect @Bell.nope == 1\n", 2, "Bell has no field nope, nor has \"Hidden\" a property or component nope"},
        {"expect @Lamp.partner.nope == 1\n", 2, "\"Other Lamp\" has no property or component nope"},
        {"expect Lamp.Lamp.glow.x == 1\n", 2, "Lamp.glow is not a reference or a vector"},
        {"expect Lamp.position.w == 1\n", 2, "\"Lamp\".position is not a reference or a vector"},
    };
    for (const Case& c : cases) {
        Fixture f(tempDir());
        EXPECT_EQ(f.runner.runText(c.script, "s.txt"), c.code) << c.script;
        std::string all;
        for (auto& e : f.errors) all += e;
        EXPECT_NE(all.find(c.message), std::string::npos) << c.script << " -> " << all;
        if (c.code == 0) {
            EXPECT_TRUE(f.errors.empty()) << all;
        }
    }
}

// Each path has to be refused before it is read. Opening a pipe that nobody writes to would block,
// and /dev/zero has no end, so the kind of file must be known first.
TEST(Script, ReadsOnlyRegularFilesOfReasonableSize) {
    const auto dir = tempDir();
    const auto big = dir / "big.txt";
    {
        std::ofstream out(big);
        const std::string line(1023, '#');
        // 1023 signs and the line end are 1024 bytes, and 5 * 1024 such lines make 5 MiB, over the
        // limit of 4. All of them are script comments, so the size is the only reason to refuse
        // the file.
        for (int i = 0; i < 5 * 1024; ++i) out << line << '\n';
    }
    const auto fifo = dir / "fifo.txt";
    // mkfifo() fails when the path already exists, so a pipe left by an earlier run is removed
    // first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {fifo.string(), ": is a pipe, not a regular file"}, {dir.string(), ": is a folder, not a regular file"},
        {"/dev/zero", ": is a device, not a regular file"}, {(dir / "none.txt").string(), ": no such file"},
        {big.string(), ": larger than the 4 MiB"},
    };
    for (const Case& c : cases) {
        Fixture f(dir);
        EXPECT_EQ(f.runner.runFile(c.path), 2) << c.path;
        ASSERT_EQ(f.errors.size(), 1u) << c.path;
        // The reason must follow directly after the path, so the message shows which file it is
        // about.
        EXPECT_NE(f.errors[0].find(c.path + c.message), std::string::npos) << f.errors[0];
    }
}

// The README's script section is the command table itself.
TEST(Script, ReadmeListsTheCommandTable) {
    std::ifstream in("README.md");
    ASSERT_TRUE(in) << "README.md is missing";
    std::stringstream page;
    page << in.rdbuf();
    const std::string table = scriptCommandsMarkdown();
    // The table is generated from the code, so changing a command means updating README.md as
    // well. The failure message prints the whole table for that.
    EXPECT_NE(page.str().find(table), std::string::npos) << "README.md needs this table:\n" << table;
}
