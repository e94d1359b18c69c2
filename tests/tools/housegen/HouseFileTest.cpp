// The committed house files are what the generator writes, and they hold the
// names, tags and places the game's behaviours look for.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "HouseWorld.h"
#include "housegen/Build.h"
#include "housegen/Docs.h"
#include "housegen/Plan.h"
#include "platform/physics/Collider.h"

using namespace morva;
using namespace morva::housetest;

namespace {

// Binary mode keeps the bytes as they are on disk, which the exact comparisons need. A file that
// cannot be opened gives an empty string, not an error, so callers have to test for that.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST(HouseFile, CommittedFilesAreWhatTheGeneratorWrites) {
    const housegen::Plan plan = housegen::housePlan();
    // Both scenes are built from the same plan, so a change to the plan can put both committed
    // files out of date at once.
    const std::pair<const char*, std::string> files[] = {
        {kHouse, housegen::writeJson(housegen::buildScene(plan))},
        {kHouseComplete, housegen::writeJson(housegen::buildMovablesScene(plan))},
    };
    for (const auto& [path, generated] : files) {
        const std::string committed = slurp(path);
        ASSERT_FALSE(committed.empty()) << path << " is missing";
        // Comparing inside EXPECT_TRUE keeps a failure to the short message below; EXPECT_EQ would
        // print both scene files in full.
        EXPECT_TRUE(committed == generated)
            << path << " differs from the generator's output: edit tools/housegen and run "
            << "`cmake --build --preset release --target house`, never the file itself";
    }
}

TEST(HouseFile, HoldsTheNamesAndTagsTheGameLooksFor) {
    HouseWorld house(kHouse);
    // Indexing a map with a name that is not there yields 0, so a missing object shows up below as
    // a failed count instead of a crash.
    std::map<std::string, int> byName, byTag;
    int golvUntagged = 0;
    for (const GameObject* o : house.engine.objects()) {
        ++byName[o->name()];
        ++byTag[o->tag()];
        // The name and the tag differ in case: the object is Golv and the tag is golv, and the
        // comparison is exact.
        if (o->name() == "Golv" && o->tag() != "golv") ++golvUntagged;
    }
    // The counts are exact, so a duplicate fails just as a missing object does. This matters
    // because a lookup by name hands back a single object and would hide a second one.
    const std::pair<const char*, int> names[] = {{"House", 1},
                                                 {"PlayerSpawn", 1},
                                                 {"ObjectResetPoint", 1},
                                                 {"MorvaStartPos", 1},
                                                 {"StairColliderC", 3},
                                                 {"JumpWindowBack", 1},
                                                 {"JumpWindowFront", 1},
                                                 {"BrickWall", 1},
                                                 {"SpiderNest", 1},
                                                 {"Well", 1},
                                                 {"CoffinBackyard", 1},
                                                 {"Playhouse", 1},
                                                 {"Bed1", 1},
                                                 {"Bed2", 1},
                                                 {"Bed3", 1},
                                                 {"ResetFloor", 1}};
    for (const auto& [name, count] : names) EXPECT_EQ(byName[name], count) << name;
    // The waypoint numbers must run from 1 to 19 without a gap, each used once; the navigation and
    // walking tests look them up by these names.
    for (int i = 1; i <= 19; ++i) EXPECT_EQ(byName["Nav" + std::to_string(i)], 1) << "Nav" << i;
    EXPECT_GT(byName["Golv"], 30);
    EXPECT_EQ(golvUntagged, 0) << "floors named Golv must carry the tag golv";
    for (const char* tag : {"grus", "Terrain", "window", "resetfloor", "spidernest", "brunn"})
        EXPECT_GT(byTag[tag], 0) << tag;

    // The catch floor is a trigger under everything.
    const GameObject& reset = house.object("ResetFloor");
    EXPECT_EQ(reset.tag(), "resetfloor");
    // The first half guards the second: without a collider the expression is false and the pointer
    // is not followed.
    EXPECT_TRUE(reset.getComponent<Collider>() && reset.getComponent<Collider>()->isTrigger);
    EXPECT_LT(reset.transform().position().y, -10);

    // Item layouts: 7, 5, 6, 7 and 7 places, all hidden until a layout is shown.
    const int counts[] = {7, 5, 6, 7, 7};
    // The inner loop goes one past the expected count to prove that the layout ends there. Layout
    // 2 has 5 places, so OP2 and OP2_2 to OP2_5 must exist and OP2_6 must not. The first place
    // carries no suffix.
    for (int n = 1; n <= 5; ++n)
        for (int j = 1; j <= counts[n - 1] + 1; ++j) {
            const std::string name = "OP" + std::to_string(n) + (j == 1 ? "" : "_" + std::to_string(j));
            // This lookup has to find inactive objects too, since the places it returns are
            // expected to be switched off.
            GameObject* o = house.engine.findAny(name);
            if (j > counts[n - 1]) {
                EXPECT_EQ(o, nullptr) << name << " is one too many";
            } else {
                ASSERT_NE(o, nullptr) << name;
                EXPECT_FALSE(o->activeSelf()) << name << " must start hidden";
            }
        }
    // Random places: three keys, three crowbars, four cans, three painting pieces.
    for (const auto& [stem, count] :
         {std::pair{"KeyPlace", 3}, {"KofotPlace", 3}, {"DunkPlace", 4}, {"TavelBitPlace", 3}})
        for (int i = 1; i <= count; ++i)
            EXPECT_NE(house.engine.findAny(stem + std::to_string(i)), nullptr) << stem << i;
}

// Every place and every moving part is listed in docs/house.md, as the
// generator writes the tables there.
TEST(HouseFile, PlacesAndMovingPartsAreDocumented) {
    // If the document is missing, the string is empty and the marker search fails, so that case is
    // reported through the marker check.
    const std::string doc = slurp("docs/house.md");
    const size_t mark = doc.find(housegen::kDocsMarker);
    ASSERT_NE(mark, std::string::npos) << "docs/house.md lost its marker line";
    // Everything after the marker, to the end of the file, must equal one blank line followed by
    // the generated tables. Hand-written text can therefore stand above the marker but not below
    // it.
    const std::string tables = doc.substr(mark + std::string(housegen::kDocsMarker).size());
    EXPECT_TRUE(tables == "\n\n" + housegen::markdownTables(housegen::housePlan()))
        << "the tables in docs/house.md are out of date: run `cmake --build --preset release --target house`";
}
