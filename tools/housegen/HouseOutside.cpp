// Around the house: the fenced garden in front, the backyard with its coffin,
// well and playhouse, gravel paths, trees, and the catch floor far below.
#include "housegen/Plan.h"

namespace morva::housegen {

namespace {
constexpr double kGround = -0.15; // top of the garden, one low step below the floors
const Rect kProperty{-12, -16, 42, 40};
} // namespace

void addOutside(Plan& p) {
    auto prop = [&](const std::string& group, const std::string& kind, const std::string& name, V3 pos, double rotY = 0,
                    V3 size = {}, const std::string& tag = "", Surface s = {"", {1, 1, 1}, 1}) {
        p.props.push_back({"Outside/" + group, kind, name, pos, rotY, size, tag, s});
    };

    // Terrain: the property less the buildings, in a few slabs.
    std::vector<Rect> built;
    for (const Footprint& f : p.footprints) built.push_back(f.r);
    for (const Rect& r : subtract(kProperty, built))
        prop("Terrain", "block", "Terrain", {r.cx(), kGround - 0.4, r.cz()}, 0, {r.width(), 0.4, r.depth()}, "Terrain",
             look::grass());

    // Gravel, laid just over the grass: the front path, the drive, the backyard path.
    auto gravel = [&](const std::string& name, Rect r) {
        prop("Paths", "block", name, {r.cx(), kGround - 0.1, r.cz()}, 0, {r.width(), 0.12, r.depth()}, "grus",
             look::gravel());
    };
    gravel("FrontPath", {1.8, -15.8, 4.2, -0.15});
    gravel("Drive", {23.4, -15.8, 28.6, -0.15});
    gravel("BackyardPath", {19.6, 16.15, 21.6, 27.5});
    gravel("WellYard", {11.0, 25.0, 17.0, 31.0});
    gravel("PlayhousePath", {21.6, 26.0, 29.0, 27.5});

    // The fence: too high to climb, no gate that opens.
    const double fh = 3.1;
    prop("Fence", "fence", "Fence", {kProperty.cx(), kGround, kProperty.z0}, 0, {kProperty.width(), fh, 0.12});
    prop("Fence", "fence", "Fence", {kProperty.cx(), kGround, kProperty.z1}, 180, {kProperty.width(), fh, 0.12});
    prop("Fence", "fence", "Fence", {kProperty.x0, kGround, kProperty.cz()}, 90, {kProperty.depth(), fh, 0.12});
    prop("Fence", "fence", "Fence", {kProperty.x1, kGround, kProperty.cz()}, -90, {kProperty.depth(), fh, 0.12});

    // Trees and bushes, mostly along the fence so the garden stays open to walk.
    const V3 trees[] = {{-8, 0, -10}, {-9, 0, 6},  {-7, 0, 24},  {-8, 0, 36},  {6, 0, 36}, {36, 0, 36},
                        {38, 0, 14},  {37, 0, -6}, {12, 0, -12}, {34, 0, -13}, {8, 0, 31}};
    int i = 0;
    for (V3 t : trees) {
        t.y = kGround;
        prop("Trees", "tree", "Tree", t, 37.0 * i, {0.6 + 0.05 * (i % 3), 8.0 + (i % 4), 0.6});
        ++i;
    }
    prop("Trees", "bush", "Bush", {-3, kGround, -2}, 0);
    prop("Trees", "bush", "Bush", {9, kGround, -3.5}, 0, {2.6, 1.6, 2.2});
    prop("Trees", "bush", "Bush", {33, kGround, 5}, 0);
    prop("Trees", "bush", "Bush", {2, kGround, 19}, 0, {2.4, 1.5, 2.0});

    // Backyard: a coffin half sunk in the grass among old stones, the well, the playhouse.
    prop("Backyard", "coffin", "CoffinBackyard", {6, kGround, 24}, 0);
    p.movables.push_back({"CoffinLidBackyard",
                          "Untagged",
                          "lid",
                          {6 - 0.5, kGround + 0.85, 24 - 1.25},
                          {},
                          {1.0, 2.5, 0.08},
                          {"textures/dark_wood.png", {0.3, 0.24, 0.2}, 0.8},
                          "lid of the backyard coffin (hiding place)"});
    for (int s = 0; s < 4; ++s)
        prop("Backyard", "block", "Gravestone", {2.5 + 2.4 * s, kGround, 29.5 + 0.6 * (s % 2)}, 0,
             {0.7, 1.3 - 0.15 * s, 0.18}, "", {"textures/cellar_stone_wall.png", {0.45, 0.45, 0.43}, 0.8});
    prop("Backyard", "well", "Well", {14, kGround, 28}, 0, {}, "brunn");
    prop("Backyard", "playhouse", "Playhouse", {30, kGround, 30}, 180);
    p.movables.push_back({"PlayhouseDoor",
                          "smalldoorLocked",
                          "door",
                          {29.41, kGround + 0.11, 28.25},
                          {},
                          {1.18, 1.88, 0.05},
                          {"textures/dark_wood.png", {0.5, 0.3, 0.24}, 0.8},
                          "the playhouse's small door, locked"});
    prop("Backyard", "crate", "Woodpile", {36.0, kGround, 22.0}, 0, {3.0, 1.2, 1.0}, "", look::darkWood());

    // Lights outside: a porch lamp, one by the garage, a lantern at the playhouse.
    p.lamps.push_back({"Outside/Lights", "PorchLamp", {4.4, 2.9, -0.45}, LampKind::Wall, {1.0, 0.75, 0.5}, 1.3, 7});
    p.lamps.push_back({"Outside/Lights", "GarageLamp", {28.8, 3.3, -0.45}, LampKind::Wall, {0.9, 0.9, 0.8}, 1.0, 7});
    p.lamps.push_back(
        {"Outside/Lights", "PlayhouseLantern", {28.2, 2.2, 28.0}, LampKind::Lantern, {1.0, 0.6, 0.3}, 1.0, 6});

    // Whatever falls out of the world lands in this volume and is put back.
    prop("CatchFloor", "catchfloor", "ResetFloor", {15, -20, 12}, 0, {200, 4, 200}, "resetfloor");
}

} // namespace morva::housegen
