/*
 * Turns scene descriptions, read from fixture files, temporary files or inline JSON, into live
 * objects and checks both the result and the wording of failures. Inline cases go through parse
 * and then build, while files go through readFile, which merges their includes into one document,
 * or through the engine's loadSceneNow. Failures arrive as SceneError, except in validateDocument,
 * which returns a list of problems without needing an engine. The Fields and Recorder behaviours
 * from the shared test header serve as the components that the scenes fill in.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TestBehaviours.h"
#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"

using namespace morva;
using namespace morva::test;
using nlohmann::json;

TEST(SceneLoader, FieldsOfEveryKindAndReferencesByPath) {
    Engine e;
    e.loadSceneNow("tests/fixtures/core/fields.json");
    GameObject* holder = e.findAny("Holder");
    ASSERT_NE(holder, nullptr);
    auto* f = holder->getComponent<Fields>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->flag);
    EXPECT_EQ(f->count, 3);
    EXPECT_FLOAT_EQ(f->speed, 0.5f);
    EXPECT_EQ(f->text, "hej");
    EXPECT_EQ(f->offset, Vec3(1, 0, 2));
    EXPECT_EQ(f->tint, (Color{1, 0, 0, 1}));
    // References are written as paths in the scene, so both sides must resolve to the same object,
    // not merely one with an equal name.
    EXPECT_TRUE(f->other == e.findAny("House/Kitchen"));
    EXPECT_TRUE(f->recorder.valid());
    ASSERT_EQ(f->waypoints.size(), 2u);
    EXPECT_TRUE(f->waypoints[0] == e.findAny("House/Kitchen/Nav1"));
    EXPECT_TRUE(f->waypoints[1] == holder->findChild("Eye"));
    EXPECT_EQ(f->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(holder->tag(), "golv");
    EXPECT_EQ(holder->layer(), 8);
    // A template copy placed in the scene, with an override.
    GameObject* door = e.findAny("Door2");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->getComponent<Fields>()->count, 9);
    // The copy's inner reference must point at its own Hinge; pointing at the template's would tie
    // the door to an object outside the scene.
    EXPECT_TRUE(door->getComponent<Fields>()->other == door->findChild("Hinge")) << "inner reference of the template";
    EXPECT_NE(e.findTemplate("Door"), nullptr);
    EXPECT_EQ(e.find("Door"), nullptr) << "templates are not scene objects";
}

TEST(SceneLoader, BadFilesFailWithWhereAndWhat) {
    struct Case {
        const char* doc;
        const char* expected;
    };
    // The prefix of a message tells where the fault lies: one in child B of A is reported as "A/B:
    // Fields.count", built from the object path, the component type and the field. Integers are
    // strict: neither "3" nor 1.5 is taken for count.
    const Case cases[] = {
        {R"({"objects": [ {"name": "A",} ]})", "line 1: malformed JSON"},
        {R"({"objects": [ {"name": "A", "components": [{"type": "Nope"}]} ]})", "A: unknown component type \"Nope\""},
        {R"({"objects": [ {"name": "A", "components": [{"type": "Fields", "cuont": 1}]} ]})",
         "A: Fields: unknown field \"cuont\""},
        {R"({"objects": [ {"name": "A", "components": [{"type": "Fields", "count": "3"}]} ]})",
         "A: Fields.count: expected an integer"},
        {R"({"objects": [ {"name": "A", "components": [{"type": "Fields", "speed": true}]} ]})",
         "A: Fields.speed: expected a number"},
        {R"({"objects": [ {"name": "A", "components": [{"type": "Fields", "offset": [1,2]}]} ]})",
         "A: Fields.offset: expected [x, y, z]"},
        {R"({"objects": [ {"name": "A", "components": [{"type": "Fields", "other": "B/C"}]} ]})",
         "A: Fields.other: dangling reference: no object \"B/C\""},
        {R"({"objects": [ {"name": "A", "components": [{"type": "Fields", "other": "B/C"}]},
                          {"name": "B", "children": [{"name": "C"}, {"name": "C"}]} ]})",
         "ambiguous reference \"B/C\""},
        {R"({"objects": [ {"name": "A", "components": [{"type": "Fields", "recorder": "A"}]} ]})",
         "A: Fields.recorder: \"A\" has no Recorder"},
        {R"({"objects": [ {"name": "A", "colour": 1} ]})", "A: unknown key \"colour\""},
        {R"({"objects": [ {"name": "A", "layer": 40} ]})", "A: layer must be an integer 0..31"},
        {R"({"objects": [ {"name": "A", "template": "Missing"} ]})", "A: no template named \"Missing\""},
        {R"({"objectz": []})", "unknown section \"objectz\""},
        {R"([1, 2])", "the scene must be a JSON object"},
        {R"({"objects": [ {"name": "A", "children": [{"name": "B", "components": [{"type": "Fields", "count": 1.5}]}]} ]})",
         "A/B: Fields.count: expected an integer"},
    };
    for (const Case& c : cases) {
        Engine e;
        std::string message;
        try {
            // Either step may throw. If neither does, message stays empty and the search for the
            // expected text fails, so a document wrongly accepted is caught too.
            SceneLoader::build(e, SceneLoader::parse(c.doc, "bad.json"), "bad.json");
        } catch (const SceneError& err) {
            message = err.what();
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.doc << "\n  got: " << message;
        // rfind with start position 0 can match only at index 0, which makes this a test for a
        // prefix.
        EXPECT_EQ(message.rfind("bad.json", 0), 0u) << "the message starts with the file: " << message;
        EXPECT_TRUE(e.objects().empty()) << "a bad file never half-loads: " << c.doc;
    }
}

TEST(SceneLoader, ValidateChecksTheDeclaredContract) {
    struct Patrol : Behaviour {};
    // The static makes registration run once per process, even if the test is repeated. Scenes
    // name the component by the registered string, not by the C++ type name.
    static bool registered = registerType<Patrol>("PatrolNeedsNav", nullptr, false, [](TypeBuilder<Patrol>& t) {
        t.requiresObjects({"Nav1", "Nav2"}).requiresTags({"golv"});
    });
    (void)registered;
    // Nav1 is present, but Nav2 and any object tagged golv are missing, which makes two problems;
    // they are expected in the order objects, then tags.
    json doc = json::parse(R"({"objects": [ {"name": "Morva", "components": [{"type": "PatrolNeedsNav"}]},
                                            {"name": "Nav1"} ]})");
    auto problems = SceneLoader::validateDocument(doc, "s.json", Assets{});
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("needs an object named \"Nav2\""), std::string::npos);
    EXPECT_NE(problems[1].find("needs an object tagged \"golv\""), std::string::npos);
}

TEST(SceneLoader, IncludedFilesComeFirstAndTheIncludingFileWins) {
    // readFile returns the merged document: the include key has been consumed, and render is
    // combined key by key, so farClip is overridden while fogDensity survives.
    const json doc = SceneLoader::readFile("tests/fixtures/core/include/scene.json");
    EXPECT_FALSE(doc.contains("include"));
    EXPECT_EQ(doc["render"]["farClip"], 18) << "the including file's settings win";
    EXPECT_EQ(doc["render"]["fogDensity"], 0.1) << "the part's other settings stay";
    Engine e;
    e.loadSceneNow("tests/fixtures/core/include/scene.json");
    GameObject* holder = e.findAny("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->getComponent<Fields>()->other == e.findAny("House/Kitchen"))
        << "references reach into the part";
    EXPECT_NE(e.findAny("Loose"), nullptr) << "the part's templates are usable";

    // A file that includes itself has to end in an error instead of endless reading.
    std::string message;
    try {
        SceneLoader::readFile("tests/fixtures/core/include/loop.json");
    } catch (const SceneError& err) {
        message = err.what();
    }
    EXPECT_NE(message.find("includes itself"), std::string::npos) << message;
}

// Includes chained file to file: a long chain is refused with its limit, and
// an include may leave the scene's folder only into an asset folder.
TEST(SceneLoader, IncludesNestOnlySoDeepAndStayInTheAssetFolders) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time from sharing a folder and deleting each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("morva-includes-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "shared");
    auto write = [](const fs::path& f, const std::string& text) { std::ofstream(f) << text; };
    for (int i = 0; i < 30; ++i)
        write(dir / "scenes" / ("chain" + std::to_string(i) + ".json"),
              R"({"include": ["chain)" + std::to_string(i + 1) + R"(.json"], "objects": []})");
    write(dir / "scenes" / "chain30.json", R"({"objects": [{"name": "End"}]})");
    write(dir / "scenes" / "shared.json", R"({"include": ["../shared/part.json"]})");
    write(dir / "shared" / "part.json", R"({"objects": [{"name": "Shared"}]})");
    // Gives the error text, or an empty string when the file was read without one, so success can
    // be compared with "".
    auto problem = [](const fs::path& f, const Assets& assets) {
        try {
            SceneLoader::readFile(f, assets);
        } catch (const SceneError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    Assets assets;
    assets.addRoot(dir / "shared");
    // Each chain file includes the next, up to chain30. From chain20 there are ten includes to
    // follow, within the limit of 16; from chain0 there are thirty.
    EXPECT_EQ(problem(dir / "scenes/chain20.json", Assets{}), "") << "ten files deep";
    EXPECT_NE(problem(dir / "scenes/chain0.json", Assets{}).find("includes nest deeper than 16 files"),
              std::string::npos);
    // shared.json is read twice and only the assets differ: without a root the ../shared path is
    // refused, with dir/shared added as a root it is allowed.
    EXPECT_NE(problem(dir / "scenes/shared.json", Assets{}).find("leads out of the scene's folder"), std::string::npos);
    EXPECT_EQ(problem(dir / "scenes/shared.json", assets), "") << "an asset folder may be included from";
    fs::remove_all(dir);
}

TEST(SceneLoader, TopLevelObjectsCanHangUnderAnIncludedMarker) {
    Engine e;
    e.loadSceneNow("tests/fixtures/core/include/placed.json");
    GameObject* bed = e.findAny("House/Kitchen/Bed");
    ASSERT_NE(bed, nullptr) << "the bed hangs under the kitchen";
    EXPECT_EQ(bed->transform().localPosition(), Vec3(1, 0, 2)) << "its position is taken as local";
    EXPECT_TRUE(e.findAny("Holder")->getComponent<Fields>()->other == bed->findChild("Pillow"))
        << "references use the paths as written";

    struct Case {
        const char* doc;
        const char* expected;
    };
    // A parent must exist, must not lie below the object that names it, which would close a loop
    // (A under A/B, itself under A), and may be given only at the top level, since a nested entry
    // already has its parent.
    const Case cases[] = {
        {R"({"objects": [ {"name": "A", "parent": "Nowhere"} ]})",
         "A: parent: dangling reference: no object \"Nowhere\""},
        {R"({"objects": [ {"name": "A", "parent": "A/B", "children": [{"name": "B"}]} ]})",
         "is inside the object itself"},
        {R"({"objects": [ {"name": "A", "children": [{"name": "B", "parent": "A"}]} ]})",
         "only a top-level object can name a parent"},
    };
    for (const Case& c : cases) {
        Engine bad;
        std::string message;
        try {
            SceneLoader::build(bad, SceneLoader::parse(c.doc, "bad.json"), "bad.json");
        } catch (const SceneError& err) {
            message = err.what();
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.doc << "\n  got: " << message;
    }
}

TEST(SceneLoader, AnEntryCanExtendAnObjectAnIncludedFileMade) {
    Engine e;
    e.loadSceneNow("tests/fixtures/core/include/extended.json");
    GameObject* kitchen = e.findAny("House/Kitchen");
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->tag(), "kitchen");
    auto* fields = kitchen->getComponent<Fields>();
    ASSERT_NE(fields, nullptr) << "the component is added to the included object";
    EXPECT_EQ(fields->count, 3);
    EXPECT_TRUE(fields->other == kitchen->findChild("Stove")) << "new children hang under it";
    // Making a new object at the same path instead of extending the old one would raise this
    // count.
    EXPECT_EQ(e.objects().size(), 3u) << "no second kitchen is made";

    struct Case {
        const char* doc;
        const char* expected;
    };
    // Entries are handled in order, so extend reaches only objects made by earlier entries or
    // included files. In the second case A exists but has no child B, and the path still fails as
    // a whole.
    const Case cases[] = {
        {R"({"objects": [ {"extend": "Nowhere"} ]})", "extend: no object \"Nowhere\" made before this entry"},
        {R"({"objects": [ {"name": "A"}, {"extend": "A/B"} ]})", "extend: no object \"A/B\""},
        {R"({"objects": [ {"name": "A"}, {"extend": "A", "name": "B"} ]})", "extend cannot be combined with \"name\""},
        {R"({"objects": [ {"name": "A", "children": [{"extend": "A"}]} ]})", "on a top-level entry"},
        {R"({"objects": [ {"extend": 3} ]})", "extend must be the path"},
    };
    for (const Case& c : cases) {
        Engine bad;
        std::string message;
        try {
            SceneLoader::build(bad, SceneLoader::parse(c.doc, "bad.json"), "bad.json");
        } catch (const SceneError& err) {
            message = err.what();
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.doc << "\n  got: " << message;
    }
}

TEST(SceneLoader, ABadSceneLeavesTheRunningOneAsItWas) {
    Engine e;
    e.loadSceneNow("tests/fixtures/core/fields.json");
    e.frame(1 / 60.f);
    const size_t before = e.objects().size();
    // The load must fail without removing anything of the running scene; the object count, Holder
    // and the Door template are the witnesses.
    EXPECT_THROW(e.loadSceneNow("tests/fixtures/core/bad_unknown_type.json"), SceneError);
    EXPECT_EQ(e.objects().size(), before);
    GameObject* holder = e.find("Holder");
    ASSERT_NE(holder, nullptr) << "the running scene is still live";
    EXPECT_NE(e.findTemplate("Door"), nullptr);
    // Loading the same scene again replaces it, templates of the same names included.
    e.loadSceneNow("tests/fixtures/core/fields.json");
    e.frame(1 / 60.f);
    EXPECT_EQ(e.objects().size(), before);
    EXPECT_NE(e.find("Door2"), nullptr);
}
