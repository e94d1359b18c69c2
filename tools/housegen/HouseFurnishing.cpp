// What stands in the rooms: furniture, fittings, their moving parts and the lamps.
// Furniture keeps to the walls so every doorway and loop stays open; the
// lamps are few and warm, leaving corners dark.
#include "housegen/Plan.h"

namespace morva::housegen {

namespace {

// Floor heights one kStorey apart: cellar, ground floor, upper floor, attic. Positions are written
// as floor plus offset, so U + 2.0 is two metres above the upper floor. A block's y is its
// underside, not its middle, which is why blocks standing on a floor take the bare constant.
constexpr double G = 0, U = kStorey, C = -kStorey, A = 2 * kStorey;
// Walls are centred on their lines, so the wall at z = 8 has its faces at 8 - kIn and 8 + kIn. A
// piece backing onto a wall adds half its depth to that: a cabinet 0.7 deep on the wall at x = 0
// sits at kIn + 0.35.
constexpr double kIn = kWall / 2; // from a wall line to its inner face

// Appends entries to the plan it refers to. It owns nothing and checks nothing: names, tags and
// positions go in as given, in call order, and the plan must outlive it.
struct Furnisher {
    Plan& p;

    // For a standing piece the position is the middle of its footprint at floor height. Size is
    // width, height and depth before the turn by rotY, which is in degrees. A size left out is
    // stored as zeros, as for the sofa and the beds.
    void prop(const std::string& group, const std::string& kind, const std::string& name, V3 pos, double rotY = 0,
              V3 size = {}, const std::string& tag = "", Surface s = {"", {1, 1, 1}, 1}) {
        // The braces fill the entry by position, so this order must follow the struct's field
        // order. Group, kind and name are all strings, and swapping two of them would still
        // compile.
        p.props.push_back({group, kind, name, pos, rotY, size, tag, s});
    }
    // A moving part has no group and is instantiated by name, so each name must be unique, while
    // props may share one. A door's position is its hinge edge, and the leaf runs from there along
    // its own width. The note ends up in the table that markdownTables writes.
    void movable(const std::string& name, const std::string& tag, const std::string& kind, V3 pos, V3 rot, V3 size,
                 Surface s, const std::string& note) {
        p.movables.push_back({name, tag, kind, pos, rot, size, s, note});
    }
    // The colour is the last parameter so that a call can leave it out and get the warm default;
    // the stored entry has it before intensity and range.
    void lamp(const std::string& group, const std::string& name, V3 pos, LampKind kind, double intensity, double range,
              Color c = {1.0, 0.72, 0.45}) {
        p.lamps.push_back({group, name, pos, kind, c, intensity, range});
    }
    // A ceiling lamp hanging from a room of the standard height.
    void ceilingLamp(const std::string& group, double x, double y, double z, double intensity = 2.4, double range = 8) {
        // Here y is the floor the room stands on, not the lamp's height: the lamp ends up 0.95
        // below kRoomHeight. There is no colour parameter, so these lamps keep the warm default of
        // lamp().
        lamp(group, "CeilingLamp", {x, y + kRoomHeight - 0.95, z}, LampKind::Ceiling, intensity, range);
    }
    void dust(const std::string& group, V3 pos, double rotY, V3 size) { prop(group, "dust", "Dust", pos, rotY, size); }
    // The single size s serves as both width and height, which makes a thin square sheet.
    void cobweb(const std::string& group, V3 pos, double rotY, double s = 1.3) {
        prop(group, "cobweb", "Cobweb", pos, rotY, {s, s, 0.01});
    }
};

} // namespace

// Appends the props, movables and lamps floor by floor: ground floor with garage, upper floor,
// attic, then cellar. Nothing is cleared first, so a second call on the same plan would add
// everything twice. The coordinates are literals in house space and are not compared with the
// rooms or openings, so a wall or doorway moved elsewhere needs its furniture moved here by hand.
void addFurnishing(Plan& p) {
    Furnisher f{p};
    const Surface glassFrame = look::darkWood();

    // ---- ground floor
    // Hall: the front door, two glass cabinets on the west wall, a clock that ticks.
    f.prop("GroundFloor/Hall", "cabinet", "GlassCabinetHall", {kIn + 0.35, G, 1.6}, 90, {2.0, 2.9, 0.7});
    // The cabinet is 2.0 wide around z = 1.6, so it spans 0.6 to 2.6. Each hinge sits 0.02 inside
    // an end and the yaws of 90 and -90 turn the leaves towards each other: one covers 2.58 down
    // to 1.61, the other 0.62 up to 1.59, leaving a 0.02 gap. Their x is 0.02, half a leaf's
    // thickness, in front of the cabinet's front at kIn + 0.70.
    f.movable("VitrindoorHallL", "vitrindoorLclosed", "glassdoor", {kIn + 0.72, G + 0.32, 2.58}, {0, 90, 0},
              {0.97, 2.48, 0.04}, glassFrame, "hall glass cabinet, left door");
    f.movable("VitrindoorHallR", "vitrindoorRclosed", "glassdoor", {kIn + 0.72, G + 0.32, 0.62}, {0, -90, 0},
              {0.97, 2.48, 0.04}, glassFrame, "hall glass cabinet, right door");
    f.prop("GroundFloor/Hall", "cabinet", "GlassCabinetHall2", {kIn + 0.35, G, 6.4}, 90, {1.7, 2.9, 0.7});
    // Yaw turns a piece's front into the room: 180 on a north wall, 90 on a west wall, -90 on an
    // east wall and 0 on a south wall.
    f.prop("GroundFloor/Hall", "clock", "HallClock", {5.4, G, 8 - kIn - 0.25}, 180);
    f.prop("GroundFloor/Hall", "table", "HallTable", {5.0, G, kIn + 0.45}, 0, {1.4, 1.1, 0.7});
    f.prop("GroundFloor/Hall", "rug", "HallRug", {3, G, 3.6}, 0, {2.2, 0.02, 4.2}, "", look::carpet({0.4, 0.22, 0.2}));
    f.prop("GroundFloor/Hall", "painting", "HallPainting", {3, G + 2.0, 8 - kIn}, 180, {1.2, 0.9, 0.05});
    f.ceilingLamp("GroundFloor/Hall", 3, G, 4.2, 2.2, 7);
    f.cobweb("GroundFloor/Hall", {0.5, G + 3.2, 7.5}, 45);
    f.dust("GroundFloor/Hall", {1.0, G, 4.0}, 90, {3.0, 0.01, 0.9});

    // Living room: glass cabinet, fireplace, sofa, the front jump window.
    f.prop("GroundFloor/LivingRoom", "cabinet", "GlassCabinetLiving", {8.0, G, 8 - kIn - 0.35}, 180, {2.0, 2.9, 0.7});
    // The hall pair again, now along x: this leaf runs from 8.98 west to 8.01, the other from 7.02
    // east to 7.99. Left and right are the cabinet's own, looking out, so someone standing in
    // front of it has the L door on their right.
    f.movable("VitrindoorVRL", "vitrindoorVRLclosed", "glassdoor", {8.98, G + 0.32, 8 - kIn - 0.72}, {0, 180, 0},
              {0.97, 2.48, 0.04}, glassFrame, "living room glass cabinet, left door");
    f.movable("VitrindoorVRR", "vitrindoorVRRclosed", "glassdoor", {7.02, G + 0.32, 8 - kIn - 0.72}, {0, 0, 0},
              {0.97, 2.48, 0.04}, glassFrame, "living room glass cabinet, right door");
    f.prop("GroundFloor/LivingRoom", "fireplace", "Fireplace", {14 - kIn - 0.4, G, 6.5}, -90);
    f.prop("GroundFloor/LivingRoom", "sofa", "Sofa", {9.8, G, 3.3}, 0);
    f.prop("GroundFloor/LivingRoom", "armchair", "Armchair", {12.2, G, 5.2}, -120);
    f.prop("GroundFloor/LivingRoom", "rug", "LivingRug", {10.2, G, 4.6}, 0, {3.6, 0.02, 2.6}, "",
           look::carpet({0.45, 0.3, 0.22}));
    f.prop("GroundFloor/LivingRoom", "painting", "LivingPainting", {11.6, G + 2.1, 8 - kIn}, 180, {1.4, 1.0, 0.05});
    f.ceilingLamp("GroundFloor/LivingRoom", 10, G, 4, 2.4, 8.5);
    // The glow is a lamp separate from the fireplace prop and shares only its z of 6.5, so the two
    // must be moved together. It replaces the default colour with a deeper orange.
    f.lamp("GroundFloor/LivingRoom", "FireGlow", {13.3, G + 0.5, 6.5}, LampKind::Candle, 1.2, 4.5, {1.0, 0.45, 0.2});
    f.cobweb("GroundFloor/LivingRoom", {6.5, G + 3.2, 0.5}, -45);
    f.dust("GroundFloor/LivingRoom", {13.0, G, 1.2}, 0, {1.6, 0.01, 1.6});

    // Kitchen: counter along the south wall with two cupboards and two drawers, stove and fridge north.
    f.prop("GroundFloor/Kitchen", "counter", "Counter", {18, G, kIn + 0.475}, 0, {7.4, 1.35, 0.95});
    // The counter is 0.95 deep from the wall face, and half of a 0.04 thick door adds 0.02, so the
    // doors lie on the counter's front instead of inside it.
    const double front = kIn + 0.95 + 0.02;
    // The counter spans x 14.3 to 21.7. This door opens from its west edge and covers 14.55 to
    // 15.25; the other is turned by 180 and covers 21.45 back to 20.75. Both keep 0.25 from the
    // counter's ends.
    f.movable("KitchenDoor1", "kitchenDoor1Closed", "cupboard", {14.55, G + 0.13, front}, {}, {0.7, 1.08, 0.04},
              look::darkWood(), "cupboard door under the counter, west end");
    f.movable("KitchenDoor2", "kitchenDoor2Closed", "cupboard", {21.45, G + 0.13, front}, {0, 180, 0},
              {0.7, 1.08, 0.04}, look::darkWood(), "cupboard door under the counter, east end");
    // The drawers are 0.7 wide and 0.9 apart, which leaves 0.2 of counter front between them.
    // Their top, at 0.95 + 0.28 = 1.23, stays below the counter's 1.35.
    f.movable("Loda1", "loda1Closed", "drawer", {17.2, G + 0.95, front}, {}, {0.7, 0.28, 0.8}, look::darkWood(),
              "counter drawer");
    f.movable("Loda2", "loda2Closed", "drawer", {18.1, G + 0.95, front}, {}, {0.7, 0.28, 0.8}, look::darkWood(),
              "counter drawer");
    f.prop("GroundFloor/Kitchen", "stove", "Stove", {15.2, G, 8 - kIn - 0.45}, 180);
    f.prop("GroundFloor/Kitchen", "fridge", "Fridge", {21.2, G, 8 - kIn - 0.475}, 180);
    // Hinged on the east side and turned by 180, the door covers x 21.73 back to 20.67, which is
    // centred on the fridge at 21.2. Move the fridge and this x and z must follow.
    f.movable("Kyl", "kylClosed", "cupboard", {21.73, G + 0.05, 8 - kIn - 0.94}, {0, 180, 0}, {1.06, 2.6, 0.06},
              {"textures/metal.png", {0.72, 0.72, 0.68}, 0.5}, "fridge door");
    f.prop("GroundFloor/Kitchen", "wallcupboard", "WallCupboard", {17.0, G + 2.2, 8 - kIn - 0.25}, 180,
           {1.8, 1.0, 0.5});
    f.prop("GroundFloor/Kitchen", "table", "KitchenTable", {18, G, 4.6}, 0, {2.0, 1.15, 1.2});
    // The table covers z 4.0 to 5.2, so chairs at 3.6 and 5.6 stand 0.4 off its long sides. Yaw 0
    // faces north and 180 faces south, towards the table in both cases.
    f.prop("GroundFloor/Kitchen", "chair", "KitchenChair", {17.4, G, 3.6}, 0);
    f.prop("GroundFloor/Kitchen", "chair", "KitchenChair", {18.6, G, 3.6}, 0);
    f.prop("GroundFloor/Kitchen", "chair", "KitchenChair", {18.0, G, 5.6}, 180);
    f.ceilingLamp("GroundFloor/Kitchen", 18, G, 4.4, 2.4, 8);
    f.cobweb("GroundFloor/Kitchen", {21.5, G + 3.2, 0.5}, 45);

    // Library: the bookshelf that slides aside, more shelves, a reading corner.
    f.movable("BookShelf", "Untagged", "prop:bookshelf", {kIn + 0.3, G, 14.4}, {0, 90, 0}, {3.0, 3.3, 0.6},
              look::darkWood(), "the library bookshelf that slides aside (\"BookShelfMove\")");
    // These two shelves cover x 4.2 to 5.8 and 0.2 to 2.2, leaving the south wall free from 2.2 to
    // 4.2.
    f.prop("GroundFloor/Library", "bookshelf", "Bookshelf", {5.0, G, 8 + kIn + 0.3}, 0, {1.6, 3.3, 0.6});
    f.prop("GroundFloor/Library", "bookshelf", "Bookshelf", {1.2, G, 8 + kIn + 0.3}, 0, {2.0, 3.3, 0.6});
    f.prop("GroundFloor/Library", "armchair", "ReadingChair", {3.6, G, 12.6}, -150, {}, "",
           look::fabric({0.38, 0.2, 0.16}));
    f.prop("GroundFloor/Library", "table", "ReadingTable", {3.0, G, 11.2}, 0, {1.2, 1.1, 0.8});
    // The table top is at 1.1, so the light sits 0.4 above it, a little east of the table's
    // middle.
    f.lamp("GroundFloor/Library", "ReadingLamp", {3.2, G + 1.5, 11.2}, LampKind::Table, 1.6, 5.5);
    f.ceilingLamp("GroundFloor/Library", 3, G, 12.5, 1.6, 7);
    f.prop("GroundFloor/Library", "rug", "LibraryRug", {3, G, 12}, 0, {2.6, 0.02, 3.4}, "",
           look::carpet({0.3, 0.32, 0.25}));
    f.cobweb("GroundFloor/Library", {5.5, G + 3.2, 15.5}, 135);
    f.dust("GroundFloor/Library", {4.8, G, 14.6}, 0, {1.8, 0.01, 1.6});

    // Stair hall: one wall between the flight up and the flight down, cellar stair to upper landing rail.
    f.prop("GroundFloor/StairHall", "block", "StairWall", {8.125, C, 12.0}, 0, {0.25, 2 * kStorey + 1.15, 5.0}, "",
           look::wallpaper({0.5, 0.46, 0.4}));
    f.prop("GroundFloor/StairHall", "painting", "StairPainting", {11.4, G + 1.9, 16 - kIn}, 180, {0.8, 1.1, 0.05});
    f.lamp("GroundFloor/StairHall", "StairBulb", {11, G + 2.9, 12}, LampKind::Bulb, 1.5, 7);
    // The stair wall fills x 8.0 to 8.25, so this lamp is on its west side and StairWellBulb on
    // its east side; each flight has its own light. The height of 4.9 is counted from the ground
    // floor.
    f.lamp("GroundFloor/StairHall", "StairWallLamp", {6.3, G + 4.9, 11.0}, LampKind::Wall, 1.8, 10);
    f.lamp("GroundFloor/StairHall", "StairWellBulb", {9.1, G + 3.0, 13.2}, LampKind::Bulb, 1.1, 6);
    f.dust("GroundFloor/StairHall", {11, G, 12.5}, 90, {4.0, 0.01, 1.0});

    // Bathroom and sauna.
    f.prop("GroundFloor/Bathroom", "bathtub", "Bathtub", {13.4, G, 8 + kIn + 0.6}, 90);
    f.prop("GroundFloor/Bathroom", "toilet", "Toilet", {15.5 - kIn - 0.5, G, 11.3}, -90);
    f.prop("GroundFloor/Bathroom", "washbasin", "Washbasin", {12 + kIn + 0.3, G, 11.3}, 90);
    // Blue outweighs red in this colour, which gives a cold light against the warm default.
    f.lamp("GroundFloor/Bathroom", "BathBulb", {13.75, G + 3.0, 10.2}, LampKind::Bulb, 1.2, 5, {0.85, 0.9, 1.0});
    f.prop("GroundFloor/Sauna", "saunabench", "SaunaBench", {13.75, G, 16 - kIn - 0.6}, 180);
    f.prop("GroundFloor/Sauna", "saunastove", "SaunaStove", {12 + kIn + 0.5, G, 12 + kIn + 0.9}, 0);
    f.lamp("GroundFloor/Sauna", "SaunaLamp", {15.0, G + 2.6, 13.0}, LampKind::Wall, 1.0, 4.5, {1.0, 0.6, 0.35});
    // The bar rests raised beside the sauna door on the bathroom side; lowered it lies across the door.
    f.movable("BastuBom", "bastubomUppe", "bar", {14.62, G + 1.6, 12 - kIn - 0.06}, {0, 180, 90}, {1.8, 0.14, 0.1},
              look::darkWood(), "the sauna door bar, resting raised (\"BastuBomNer\" lowers it across the door)");

    // Dining room: long table, dresser with its drawer, the back door and back jump window.
    f.prop("GroundFloor/DiningRoom", "table", "DiningTable", {19.0, G, 12.2}, 90, {3.2, 1.15, 1.3});
    // The table is turned by 90, so its 3.2 length runs along z from 10.6 to 13.8 and its sides
    // are at x 18.35 and 19.65. The chairs stand one metre either side of the middle at z = 12.2,
    // facing each other across it.
    for (double z : {11.2, 13.2}) {
        f.prop("GroundFloor/DiningRoom", "chair", "DiningChair", {18.0, G, z}, 90);
        f.prop("GroundFloor/DiningRoom", "chair", "DiningChair", {20.0, G, z}, -90);
    }
    f.prop("GroundFloor/DiningRoom", "dresser", "Byra", {15.5 + kIn + 0.35, G, 14.95}, 90);
    // Shares the dresser's z and yaw, with its front 0.37 ahead of the dresser's middle. The two
    // are separate entries, so a change to one must be made to the other.
    f.movable("ByroLoda", "Untagged", "drawer", {15.5 + kIn + 0.72, G + 1.0, 14.95}, {0, 90, 0}, {1.3, 0.3, 0.6},
              look::darkWood(), "the dresser drawer that things ride in");
    // At 1.35 the flame is 0.2 above the table top, which is at 1.15.
    f.lamp("GroundFloor/DiningRoom", "DiningCandles", {19.0, G + 1.35, 12.2}, LampKind::Candle, 1.3, 5.5);
    f.ceilingLamp("GroundFloor/DiningRoom", 19, G, 12.2, 1.4, 7);
    f.prop("GroundFloor/DiningRoom", "painting", "DiningPainting", {22 - kIn, G + 2.0, 10.2}, -90, {1.0, 0.8, 0.05});
    f.cobweb("GroundFloor/DiningRoom", {21.5, G + 3.2, 15.5}, 135);

    // Garage: the car, bench, tyres and the brick wall in the back.
    f.movable("Car", "car", "car", {26, G, 4.6}, {0, 180, 0}, {2.0, 2.1, 4.4}, look::metal(),
              "the car: root tagged \"car\", bonnet \"MotorhuvCar\" (\"motorhuvClosed\"), trunk lid \"Baklucka\" "
              "(\"bakluckaLocked\")");
    f.prop("Garage/Garage", "workbench", "Workbench", {30 - kIn - 0.5, G, 7.4}, -90);
    f.prop("Garage/Garage", "tires", "Tires", {23.0, G, 8.8}, 0);
    f.prop("Garage/Garage", "shelf", "GarageShelf", {23.5, G, kIn + 0.35}, 0, {2.0, 2.8, 0.7});
    f.prop("Garage/Garage", "barrel", "OilDrum", {29.2, G, 1.0}, 0, {0.9, 1.3, 0.9}, "", look::rust());
    // The slab spans x 21.85 to 30.15 and z -0.15 to 10.15. Its y is the underside, 0.2 above the
    // standard room height.
    f.prop("Garage/Garage", "block", "GarageRoof", {26, G + kRoomHeight + 0.2, 5}, 0, {8.3, 0.15, 10.3}, "",
           {"textures/dark_wood.png", {0.22, 0.2, 0.2}, 0.5});
    f.lamp("Garage/Garage", "GarageBulb", {26, G + 3.0, 6.5}, LampKind::Bulb, 2.0, 12, {0.9, 0.85, 0.7});

    // ---- upper floor
    f.prop("UpperFloor/Bedroom1", "bed", "Bed1", {5.45, U, 4.2}, -90);
    f.prop("UpperFloor/Bedroom1", "nightstand", "Nightstand", {6.45, U, 5.55}, -90);
    // Uses the nightstand's x and z, so the lamp stays on it only if both are changed together.
    f.lamp("UpperFloor/Bedroom1", "BedLamp1", {6.45, U + 1.2, 5.55}, LampKind::Table, 1.1, 4.5);
    f.prop("UpperFloor/Bedroom1", "wardrobe", "Wardrobe", {kIn + 0.45, U, 5.6}, 90);
    f.prop("UpperFloor/Bedroom1", "rug", "Rug", {4.0, U, 4.2}, 0, {2.0, 0.02, 2.2}, "",
           look::carpet({0.45, 0.28, 0.3}));
    f.ceilingLamp("UpperFloor/Bedroom1", 3.5, U, 3.5, 1.6, 7);
    f.cobweb("UpperFloor/Bedroom1", {0.5, U + 3.2, 0.5}, -45);

    f.prop("UpperFloor/Bedroom2", "bed", "Bed2", {12.45, U, 4.2}, -90);
    f.prop("UpperFloor/Bedroom2", "wardrobe", "Garderob", {7 + kIn + 0.45, U, 4.6}, 90, {2.0, 3.2, 0.9});
    // The wardrobe spans z 3.6 to 5.6. This leaf covers 5.58 down to 4.62 and the other 3.62 up to
    // 4.58, meeting with a 0.04 gap in the middle. Their x is 0.02 in front of the wardrobe's 0.9
    // depth.
    f.movable("GarderobDoorV", "garderobDoorV", "cupboard", {7 + kIn + 0.92, U + 0.15, 5.58}, {0, 90, 0},
              {0.96, 2.85, 0.04}, look::darkWood(), "bedroom 2 wardrobe, left door");
    f.movable("GarderobDoorH", "garderobDoorH", "cupboard", {7 + kIn + 0.92, U + 0.15, 3.62}, {0, -90, 0},
              {0.96, 2.85, 0.04}, look::darkWood(), "bedroom 2 wardrobe, right door");
    f.prop("UpperFloor/Bedroom2", "dresser", "Dresser", {10.5, U, kIn + 0.35}, 0);
    f.prop("UpperFloor/Bedroom2", "mirror", "Mirror", {10.5, U + 1.8, kIn}, 0);
    f.ceilingLamp("UpperFloor/Bedroom2", 10.5, U, 3.5, 1.5, 7);
    f.dust("UpperFloor/Bedroom2", {8.2, U, 1.2}, 0, {1.4, 0.01, 1.2});

    f.prop("UpperFloor/Bedroom3", "bed", "Bed3", {15.5, U, 4.2}, 90);
    f.prop("UpperFloor/Bedroom3", "nightstand", "Nightstand", {14.55, U, 5.6}, 90);
    f.prop("UpperFloor/Bedroom3", "trunk", "Trunk", {20.0, U, kIn + 0.45}, 0);
    f.prop("UpperFloor/Bedroom3", "chair", "Chair", {21.0, U, 6.0}, -150);
    f.lamp("UpperFloor/Bedroom3", "BedLamp3", {14.55, U + 1.2, 5.6}, LampKind::Table, 1.0, 4.5);
    f.ceilingLamp("UpperFloor/Bedroom3", 18, U, 3.5, 1.2, 7);
    f.cobweb("UpperFloor/Bedroom3", {21.5, U + 3.2, 0.5}, 45);

    // The runner covers x 2 to 20 and z 7.65 to 8.85, midway between the wall lines at 7 and 9.5.
    f.prop("UpperFloor/Corridor", "rug", "Runner", {11, U, 8.25}, 0, {18.0, 0.02, 1.2}, "",
           look::carpet({0.38, 0.2, 0.18}));
    // The middle lamp is the brightest. Comparing doubles with == works here because x comes
    // straight from the list and 11 is exact.
    for (double x : {3.0, 11.0, 19.0})
        f.lamp("UpperFloor/Corridor", "WallLamp", {x, U + 2.5, 9.5 - kIn - 0.25}, LampKind::Wall, x == 11 ? 1.3 : 0.9,
               5.5);
    f.prop("UpperFloor/Corridor", "painting", "CorridorPainting", {6.0, U + 2.0, 7 + kIn}, 0, {1.0, 0.8, 0.05});
    f.prop("UpperFloor/Corridor", "painting", "CorridorPainting", {15.5, U + 2.0, 7 + kIn}, 0, {0.8, 1.0, 0.05});

    f.prop("UpperFloor/Storeroom", "crate", "Crate", {4.8, U, 13.6}, 10);
    f.prop("UpperFloor/Storeroom", "crate", "Crate", {4.9, U, 12.4}, -5, {0.8, 0.8, 0.8});
    f.prop("UpperFloor/Storeroom", "trunk", "Trunk", {3.2, U, 14.0}, 0);
    f.prop("UpperFloor/Storeroom", "shelf", "Shelf", {kIn + 0.35, U, 11.5}, 90, {2.4, 2.8, 0.7}, "", look::darkWood());
    f.lamp("UpperFloor/Storeroom", "StoreBulb", {3.0, U + 2.9, 11.8}, LampKind::Bulb, 1.4, 8);
    f.dust("UpperFloor/Storeroom", {3.0, U, 11.5}, 0, {3.0, 0.01, 2.5});
    f.dust("UpperFloor/VentDuct", {3.0, U, 15.3}, 0, {5.0, 0.01, 1.0});

    f.prop("UpperFloor/Landing", "painting", "LandingPainting", {12 - kIn, U + 2.0, 15.0}, -90, {0.9, 1.2, 0.05});
    f.lamp("UpperFloor/Landing", "LandingBulb", {9.2, U + 2.9, 12.5}, LampKind::Bulb, 1.2, 6.5);

    // The wardrobe corner: a closet walled off in the north-east corner with its door "Garde1".
    const double cx0 = 19.2, cz0 = 13.2, cx1 = 22 - kIn, cz1 = 16 - kIn;
    const Surface closet = look::darkWood();
    // West wall of the closet, 0.15 thick. The extra 0.075 puts its outer face exactly on cx0, and
    // it runs from cz0 to the inner face of the house's north wall.
    f.prop("UpperFloor/WardrobeRoom", "block", "ClosetWall", {cx0 + 0.075, U, (cz0 + cz1) / 2}, 0,
           {0.15, kRoomHeight, cz1 - cz0}, "", closet);
    // The south wall comes in two pieces that leave the doorway open from x 19.85 to 21.15. Those
    // two numbers return in the next piece, the lintel and the door, so a wider opening means
    // changing all of them.
    f.prop("UpperFloor/WardrobeRoom", "block", "ClosetWall", {(cx0 + 19.85) / 2, U, cz0 + 0.075}, 0,
           {19.85 - cx0, kRoomHeight, 0.15}, "", closet);
    f.prop("UpperFloor/WardrobeRoom", "block", "ClosetWall", {(21.15 + cx1) / 2, U, cz0 + 0.075}, 0,
           {cx1 - 21.15, kRoomHeight, 0.15}, "", closet);
    // The lintel fills the 1.3 wide opening from 3.0 above the floor up to the ceiling, so
    // kRoomHeight has to be more than 3.0.
    f.prop("UpperFloor/WardrobeRoom", "block", "ClosetWall", {20.5, U + 3.0, cz0 + 0.075}, 0,
           {1.3, kRoomHeight - 3.0, 0.15}, "", closet);
    // The leaf covers x 19.86 to 21.14, which leaves 0.01 on each side of the opening. Its top is
    // at 0.01 + 2.96 = 2.97, so it clears the lintel by 0.03.
    f.movable("Garde1", "garde1Closed", "door", {19.86, U + 0.01, cz0 + 0.075}, {}, {1.28, 2.96, 0.06},
              look::darkWood(), "door of the wardrobe corner (hiding place)");
    f.prop("UpperFloor/WardrobeRoom", "trunk", "Trunk", {14.0, U, 15.3}, 0);
    f.prop("UpperFloor/WardrobeRoom", "mirror", "Mirror", {12 + kIn, U + 1.7, 12.5}, 90, {1.0, 1.6, 0.04});
    f.prop("UpperFloor/WardrobeRoom", "table", "SewingTable", {16.0, U, 15.3}, 0, {1.4, 1.1, 0.8});
    f.prop("UpperFloor/WardrobeRoom", "chair", "Chair", {16.0, U, 14.3}, 10);
    f.ceilingLamp("UpperFloor/WardrobeRoom", 16.5, U, 12.5, 1.4, 7.5);
    f.cobweb("UpperFloor/WardrobeRoom", {12.5, U + 3.2, 15.5}, 135);

    // ---- attic: dust, webs, junk, the hatch over the stairs and the spider's nest
    f.movable("SpiderHatch", "Untagged", "hatch", {11.875, A, 14.6}, {0, 180, 90}, {1.62, 5.0, 0.08}, look::darkWood(),
              "hatch over the attic stairs, standing open against the wall (\"SpiderLuckaClose\" shuts it)");
    // The one prop in this function that carries a tag; the others keep the empty default.
    f.prop("Attic/AtticStore", "spidernest", "SpiderNest", {19.6, A, 12.4}, 0, {}, "spidernest");
    // Three webs step east, up and south around the nest: x 17.6, 19.0, 20.4 at heights 2.6, 2.9,
    // 3.2 and z 14.2, 13.2, 12.2, each turned 40 degrees further than the last.
    for (double a : {0.0, 1.0, 2.0})
        f.cobweb("Attic/AtticStore", {17.6 + a * 1.4, A + 2.6 + 0.3 * a, 14.2 - a}, 30 + 40 * a, 1.8);
    f.prop("Attic/AtticStore", "crate", "Crate", {16.0, A, 3.2}, 20);
    f.prop("Attic/AtticStore", "trunk", "Trunk", {18.5, A, 2.8}, -10);
    f.lamp("Attic/AtticStore", "AtticStoreBulb", {17.5, A + 3.4, 8}, LampKind::Bulb, 1.6, 11, {0.8, 0.85, 1.0});
    f.prop("Attic/Attic", "crate", "Crate", {5.0, A, 3.0}, 15);
    f.prop("Attic/Attic", "crate", "Crate", {5.6, A, 4.2}, -25, {0.8, 0.8, 0.8});
    f.prop("Attic/Attic", "trunk", "Trunk", {6.0, A, 12.5}, 80);
    f.prop("Attic/Attic", "chair", "BrokenChair", {8.0, A, 4.0}, 200);
    f.prop("Attic/Attic", "wardrobe", "OldWardrobe", {4.6, A, 8.0}, 90, {1.6, 2.9, 0.8});
    // A rug entry is used for a flat slab, 0.06 thick, with wood as its surface in place of
    // carpet.
    f.prop("Attic/Attic", "rug", "Planks", {9.0, A, 6.0}, 0, {0.6, 0.06, 3.0}, "", look::darkWood());
    f.lamp("Attic/Attic", "AtticBulb", {9.0, A + 4.2, 8}, LampKind::Bulb, 3.0, 14, {0.9, 0.85, 0.75});
    f.lamp("Attic/Attic", "AtticBulb", {6.0, A + 3.2, 3.5}, LampKind::Bulb, 1.6, 10, {0.9, 0.85, 0.75});
    f.lamp("Attic/Attic", "AtticBulb", {11.0, A + 4.8, 15.0}, LampKind::Bulb, 1.8, 11, {0.9, 0.85, 0.75});
    f.dust("Attic/Attic", {8.0, A, 8.0}, 0, {5.0, 0.01, 8.0});
    f.dust("Attic/AtticStore", {18.0, A, 8.0}, 0, {5.0, 0.01, 10.0});
    f.cobweb("Attic/Attic", {5.0, A + 2.5, 1.0}, 0, 1.6);
    f.cobweb("Attic/Attic", {11.0, A + 4.5, 15.0}, 90, 1.6);

    // ---- cellar: stone and damp, shelves of jars, the boiler, the coffin
    f.prop("Cellar/CellarHall", "shelf", "Shelf", {2.0, C, kIn + 0.35}, 0);
    // The 0.35 offset assumes a shelf 0.7 deep, since no size is given here.
    f.prop("Cellar/CellarHall", "shelf", "Shelf", {kIn + 0.35, C, 5.0}, 90);
    f.prop("Cellar/CellarHall", "barrel", "Barrel", {10.8, C, 1.0}, 0);
    f.prop("Cellar/CellarHall", "barrel", "Barrel", {11.0, C, 2.1}, 0);
    f.prop("Cellar/CellarHall", "crate", "Crate", {6.5, C, 1.0}, 12);
    f.lamp("Cellar/CellarHall", "CellarBulb", {6.0, C + 3.0, 4.0}, LampKind::Bulb, 2.2, 12, {0.95, 0.8, 0.6});
    f.dust("Cellar/CellarHall", {6.0, C, 5.5}, 0, {4.0, 0.01, 2.5});
    f.cobweb("Cellar/CellarHall", {0.5, C + 3.1, 0.5}, -45, 1.6);
    f.prop("Cellar/PrisonCell", "bed", "Cot", {1.2, C, 13.0}, 0, {1.2, 0.7, 2.6}, "", look::fabric({0.35, 0.33, 0.3}));
    f.prop("Cellar/PrisonCell", "barrel", "Bucket", {5.0, C, 9.2}, 0, {0.5, 0.5, 0.5}, "", look::rust());
    f.lamp("Cellar/PrisonCell", "CellBulb", {3.0, C + 3.0, 12.0}, LampKind::Bulb, 1.2, 8, {0.8, 0.85, 1.0});
    f.lamp("Cellar/CellarStairs", "CellarStairBulb", {11.0, C + 3.0, 12.0}, LampKind::Bulb, 1.6, 9);
    f.prop("Cellar/BoilerRoom", "boiler", "Boiler", {20.0, C, 2.2}, 0);
    f.prop("Cellar/BoilerRoom", "workbench", "Workbench", {15.0, C, kIn + 0.5}, 0);
    f.prop("Cellar/BoilerRoom", "pipe", "Pipe", {21.6, C, 6.5}, 0);
    f.prop("Cellar/BoilerRoom", "pipe", "Pipe", {12.4, C, 6.8}, 0, {0.15, 3.6, 0.15});
    // Like the fireplace glow, this is a lamp of its own set just off the boiler, low and reddish
    // with a short range.
    f.lamp("Cellar/BoilerRoom", "BoilerGlow", {19.3, C + 0.6, 3.1}, LampKind::Candle, 1.0, 4, {1.0, 0.4, 0.15});
    f.lamp("Cellar/BoilerRoom", "BoilerBulb", {16.0, C + 3.0, 4.5}, LampKind::Bulb, 1.8, 10);
    f.prop("Cellar/CellarStore", "coffin", "Coffin", {15.0, C, 14.2}, 90);
    // The origin is a corner of the lid, half its length and half its width from the coffin's
    // middle at (15.0, 14.2). Turned by 90, the 2.5 length runs along x from 13.75 to 16.25 and
    // the 1.0 width along z from 14.7 to 13.7, which centres the lid on the coffin.
    f.movable("CoffinLid", "Untagged", "lid", {15.0 - 1.25, C + 0.85, 14.2 + 0.5}, {0, 90, 0}, {1.0, 2.5, 0.08},
              {"textures/dark_wood.png", {0.35, 0.27, 0.22}, 0.8}, "lid of the cellar coffin (hiding place)");
    // Turned by -90 against the east wall, the rack's 3.0 width runs along z from 9.5 to 12.5.
    f.prop("Cellar/CellarStore", "shelf", "WineRack", {22 - kIn - 0.35, C, 11.0}, -90, {3.0, 2.8, 0.7}, "",
           look::darkWood());
    f.prop("Cellar/CellarStore", "crate", "Crate", {13.0, C, 9.0}, 5);
    f.prop("Cellar/CellarStore", "crate", "Crate", {13.2, C, 10.1}, -8, {0.8, 0.8, 0.8});
    f.lamp("Cellar/CellarStore", "StoreCandle", {15.0, C + 1.3, 12.8}, LampKind::Candle, 0.9, 4.5);
    f.lamp("Cellar/CellarStore", "StoreBulb", {18.0, C + 3.0, 12.0}, LampKind::Bulb, 1.5, 10);
    f.cobweb("Cellar/CellarStore", {21.5, C + 3.1, 15.5}, 135, 1.6);
    // The two lanterns hang 12 metres apart along z with a range of 9 each, so their reach
    // overlaps between z 25 and 31.
    f.lamp("Cellar/Tunnel", "TunnelLantern", {19.0, C + 2.2, 22.0}, LampKind::Lantern, 1.4, 9, {1.0, 0.6, 0.3});
    f.lamp("Cellar/TunnelEnd", "TunnelEndLantern", {19.0, C + 2.2, 34.0}, LampKind::Lantern, 1.4, 9, {1.0, 0.6, 0.3});
    f.prop("Cellar/TunnelEnd", "crate", "Crate", {16.0, C, 35.0}, 30);
    f.prop("Cellar/TunnelEnd", "barrel", "Barrel", {22.0, C, 34.8}, 0);
    f.dust("Cellar/Tunnel", {19.0, C, 23.0}, 0, {2.2, 0.01, 10.0});
}

} // namespace morva::housegen
