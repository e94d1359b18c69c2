// Culling by rooms and openings: what a wall hides is not drawn, what an
// opening shows is, and anything the rooms cannot vouch for is left alone.
// The last test draws offscreen on the software rasteriser.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/VisibilityCells.h"

using namespace morva;

namespace {

// Rooms A (x 0..4) and B (x 4..8) side by side, 3 high, with a doorway at
// z 1.5..2.5 in the wall between; room C (z 4..8) north of A behind a plain
// wall, with only a window to the outside.
const char* kRooms = R"({
  "rooms": [
    {"name": "A", "min": [0, 0, 0], "max": [4, 3, 4]},
    {"name": "B", "min": [4, 0, 0], "max": [8, 3, 4]},
    {"name": "C", "min": [0, 0, 4], "max": [4, 3, 8]}
  ],
  "portals": [
    {"rooms": [0, 1], "corners": [[4, 0, 1.5], [4, 0, 2.5], [4, 2.5, 2.5], [4, 2.5, 1.5]]},
    {"rooms": [2, -1], "corners": [[0, 1, 5], [0, 1, 7], [0, 2, 7], [0, 2, 5]]}
  ]
})";

VisibilityCells rooms() {
    VisibilityCells c;
    std::vector<std::string> problems;
    c.read(nlohmann::json::parse(kRooms), problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return c;
}

Mat4 looking(Vec3 eye, Vec3 at) {
    return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f) * glm::lookAt(eye, at, Vec3(0, 1, 0));
}

Bounds box(Vec3 centre, float half = 0.1f) { return {centre - Vec3(half), centre + Vec3(half)}; }

} // namespace

TEST(VisibilityCells, WallsHideAndOpeningsShowTable) {
    const VisibilityCells cells = rooms();
    // From A's south-west corner towards its north-east one: the doorway to
    // B, C's wall and the room beyond B are all in the view frustum.
    const Vec3 inA(0.5f, 1.5f, 0.5f);
    const Mat4 fromA = looking(inA, {4, 1.5f, 4});
    struct Case {
        const char* what;
        Vec3 eye;
        Mat4 viewProj;
        Bounds object;
        bool hidden;
    };
    const Case cases[] = {
        {"in the camera's own room", inA, fromA, box({2, 1, 2}), false},
        {"in the next room, seen through the doorway", inA, fromA, box({6, 1, 3}), false},
        {"in the next room, behind the wall beside the doorway", inA, fromA, box({7, 1, 1.2f}), true},
        {"in a third room behind a plain wall", inA, fromA, box({1, 1, 6}), true},
        {"in the doorway, in no one room", inA, fromA, Bounds{{3.9f, 0, 1.5f}, {4.1f, 2.5f, 1.6f}}, false},
        {"outside every room, behind walls", inA, fromA, box({10, 1, 2}), true},
        {"across the doorway into the next room, beside it", inA, fromA, Bounds{{3, 0.2f, 1.0f}, {5, 0.4f, 1.2f}},
         false},
        // Standing in B with the doorway behind: A is out of sight.
        {"behind the camera's back through the doorway", Vec3(6, 1.5f, 2), looking({6, 1.5f, 2}, {8, 1.5f, 2}),
         box({2, 1, 2}), true},
        // In no room, the frustum alone decides.
        {"camera outside the rooms", Vec3(-6, 1.5f, 6), looking({-6, 1.5f, 6}, {2, 1.5f, 6}), box({1, 1, 6}), false},
        // Through C's window from outside is not a way in from A: nothing of C shows.
        {"a room whose only opening is to the outside", inA, fromA, box({3, 2.5f, 7.5f}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(cells.see(c.viewProj, c.eye).hidden(c.object), c.hidden) << c.what;
}

TEST(VisibilityCells, OutsideLinksRoomsThroughTheirWindows) {
    // A window in A's west wall facing, across a yard, a window in the east
    // wall of room D: D is seen out through the one and in through the other.
    nlohmann::json doc = nlohmann::json::parse(kRooms);
    doc["rooms"].push_back(nlohmann::json::parse(R"({"name": "D", "min": [-8, 0, 0], "max": [-4, 3, 4]})"));
    for (const char* window : {R"({"rooms": [0, -1], "corners": [[0, 1, 1], [0, 1, 3], [0, 2, 3], [0, 2, 1]]})",
                               R"({"rooms": [3, -1], "corners": [[-4, 1, 1], [-4, 1, 3], [-4, 2, 3], [-4, 2, 1]]})"})
        doc["portals"].push_back(nlohmann::json::parse(window));
    VisibilityCells cells;
    std::vector<std::string> problems;
    cells.read(doc, problems);
    ASSERT_TRUE(problems.empty());
    const Vec3 eye(3.5f, 1.5f, 2);
    const VisibilityCells::View v = cells.see(looking(eye, {-2, 1.5f, 2}), eye);
    EXPECT_FALSE(v.hidden(box({-6, 1.5f, 2})));   // in D, straight through both windows
    EXPECT_TRUE(v.hidden(box({-6, 0.3f, 0.3f}))); // in D, below and beside what the windows frame
    EXPECT_TRUE(v.hidden(box({1, 1, 6})));        // C's window is not in line
    EXPECT_FALSE(v.hidden(box({-2, 1.5f, 2})));   // in the yard, through A's window
    EXPECT_TRUE(v.hidden(box({-2, 0.1f, -3})));   // in the yard, behind A's west wall
}

TEST(VisibilityCells, BadSectionsAreNamedTable) {
    const char* bad[] = {
        R"([])",
        R"({"rooms": [{"min": [0, 0], "max": [1, 1, 1]}], "portals": []})",
        R"({"rooms": [{"min": [2, 0, 0], "max": [1, 1, 1]}], "portals": []})",
        R"({"rooms": [{"min": [0, 0, 0], "max": [1, 1, 1]}], "portals": [{"rooms": [0, 1], "corners": [[0,0,0],[0,0,0],[0,0,0],[0,0,0]]}]})",
        R"({"rooms": [{"min": [0, 0, 0], "max": [1, 1, 1]}], "portals": [{"rooms": [0, -1], "corners": [[0,0,0]]}]})",
    };
    for (const char* text : bad) {
        VisibilityCells cells = rooms();
        std::vector<std::string> problems;
        cells.read(nlohmann::json::parse(text), problems);
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_EQ(problems[0].rfind("render.cells", 0), 0u) << problems[0];
        EXPECT_TRUE(cells.empty()) << "a refused section culls nothing: " << text;
    }
}

TEST(VisibilityCells, OpeningsReachingBehindTheEyeShowOnlyWhatIsInFrontTable) {
    // A window in A's west wall (x 0, z 1..3, y 1..2); the camera stands
    // beside it, so one end of the window lies behind the eye.
    nlohmann::json doc = nlohmann::json::parse(kRooms);
    doc["portals"].push_back(
        nlohmann::json::parse(R"({"rooms": [0, -1], "corners": [[0, 1, 1], [0, 1, 3], [0, 2, 3], [0, 2, 1]]})"));
    VisibilityCells cells;
    std::vector<std::string> problems;
    cells.read(doc, problems);
    ASSERT_TRUE(problems.empty());
    struct Case {
        const char* what;
        Vec3 eye, at;
        Bounds object;
        bool hidden;
    };
    const Case cases[] = {
        // Facing into the room, the window out of sight on the left and behind.
        {"outside beyond the far wall, the window out of sight", {0.5f, 1.5f, 3.5f}, {4, 1.5f, 0.5f}, box({10, 1, 2}),
         true},
        {"in the next room through the doorway", {0.5f, 1.5f, 3.5f}, {4, 1.5f, 0.5f}, box({6, 1, 2}), false},
        // Looking out past the window's near end: what it frames stays drawn.
        {"outside, seen through the window beside the eye", {0.3f, 1.5f, 2}, {-1, 1.5f, -3}, box({-1.5f, 1.5f, -1}),
         false},
        {"outside, behind the wall ahead", {0.3f, 1.5f, 2}, {-1, 1.5f, -3}, box({1.5f, 1.5f, -3}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cells.see(looking(c.eye, c.at), c.eye).hidden(c.object), c.hidden) << c.what;
}

// The same rooms hide a skinned figure as they hide the other objects.
TEST(VisibilityCells, ASkinnedFigureBehindAWallIsNotDrawnTable) {
    Engine e;
    e.setScreenSize(320, 180);
    e.assets() = Assets::standard("/proc/self/exe");
    Renderer& r = e.addService(std::make_unique<Renderer>(e));
    e.loadSceneNow("tests/fixtures/render/rooms_figure.json");
    GameObject* figure = e.find("Figure");
    ASSERT_NE(figure, nullptr);
    const struct {
        const char* where;
        Vec3 position;
        int drawn; // the wall, the box and perhaps the figure
    } cases[] = {{"behind the wall, in the other room", {6, 0.1f, 2}, 2}, {"in the camera's room", {3, 0.1f, 2}, 3}};
    for (const auto& c : cases) {
        figure->transform().setPosition(c.position);
        e.frame(0.02f);
        ASSERT_TRUE(r.renderFrame()) << r.lastError();
        EXPECT_EQ(r.stats().objectsDrawn, c.drawn) << c.where;
    }
}
