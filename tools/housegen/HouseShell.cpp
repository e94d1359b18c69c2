// The storeys, rooms, openings and stairs of the house.
//
// Ground floor: two loops, hall - living room - stair hall - library - hall
// and living room - kitchen - dining room - bathroom - stair hall - living
// room, so a chased player always has a way round. Upper floor: three
// bedrooms off one corridor, joined by a crawl hole, and a storeroom whose
// duct comes out on the landing. The cellar has its own loop through the
// steel door; the tunnel behind the secret door is a dead end.
#include "housegen/Plan.h"

namespace morva::housegen {

namespace {

// Gives every finish here the same fourth field, so callers name only the surfaces. All three
// arguments have one type, so swapping floor and walls would compile without complaint.
Finish finish(Surface floor, Surface walls, Surface ceiling) { return {floor, walls, ceiling, "golv"}; }

// Thin helper over the plan that appends rooms and openings. Openings refer to their room by name,
// and the spelling is not checked here.
struct ShellBuilder {
    Plan& p;

    // Returns the stored room, not the local copy, so callers can adjust height, holes or
    // colliders after the call. Finish with the reference before adding another room, because a
    // further push_back may move the elements.
    Room& room(const std::string& level, const std::string& name, Rect r, Finish f) {
        Room rm;
        rm.level = level;
        rm.name = name;
        rm.r = r;
        rm.finish = f;
        p.rooms.push_back(rm);
        return p.rooms.back();
    }
    // Adds an opening with the usual size for its kind; the caller then overrides what differs.
    // The position is a house coordinate along the wall, x for north and south sides and z for
    // east and west: the kitchen window at 16.5 is 2.5 from the room's west corner, which is at x
    // = 14. An opening between two rooms is declared once, from either of them. The returned
    // reference has the same short life as that of room.
    Opening& open(const std::string& room, Side side, double at, OpeningKind kind) {
        Opening o;
        o.room = room;
        o.side = side;
        o.at = at;
        o.kind = kind;
        // Door and Blocked keep the sizes that Opening starts with. There is no default label, so
        // a compiler that warns about unhandled enumerators will point here when a new kind is
        // added.
        switch (kind) {
            case OpeningKind::Door: break;
            case OpeningKind::Doorway: o.width = 2.0; break;
            case OpeningKind::Window:
                o.width = 1.2;
                o.bottom = kWindowSill;
                o.top = kWindowTop;
                break;
            case OpeningKind::JumpWindow:
                o.width = 1.6;
                o.bottom = 1.0;
                o.top = kWindowTop;
                break;
            case OpeningKind::Crawl:
                o.width = kCrawlWidth;
                o.top = kCrawlHeight;
                break;
            case OpeningKind::Blocked: break;
        }
        p.openings.push_back(o);
        return p.openings.back();
    }
    // Goes through open, so it takes the standard door size; wider doors such as ExitDoor and
    // GarageDoor set theirs on the returned reference.
    Opening& door(const std::string& room, Side side, double at, const std::string& name, const std::string& tag,
                  const std::string& note) {
        Opening& o = open(room, side, at, OpeningKind::Door);
        o.name = name;
        o.tag = tag;
        o.note = note;
        return o;
    }
    // For windows of the standard size only, as it gives no reference back. The sauna and attic
    // windows call open directly because they change their measurements.
    void window(const std::string& room, Side side, double at) { open(room, side, at, OpeningKind::Window); }
};

} // namespace

// Levels, footprints and roofs are assigned and replace what the plan held, while rooms, openings,
// stairs and rails are appended, so the plan should have none of those yet. Levels are referred to
// by name from rooms, stairs and rails below.
void addShell(Plan& p) {
    ShellBuilder b{p};
    const Surface facade{"textures/dark_wood.png", {0.66, 0.38, 0.32}, 0.5}; // old red-painted boards
    // The garage is at the same height as the ground floor but is a level of its own, which lets
    // it have brick outside while the house keeps its boards.
    p.levels = {
        {"Cellar", -kStorey, kRoomHeight, false, {}, 0},
        {"GroundFloor", 0, kRoomHeight, true, facade, 0.8},
        {"Garage", 0, kRoomHeight, true, look::brick(), 0.8},
        {"UpperFloor", kStorey, kRoomHeight, true, facade, kSlab},
        {"Attic", 2 * kStorey, kRoomHeight, true, facade, kSlab},
    };
    // The two rectangles are the outlines of the main house and the garage, and they must match
    // the outer edges of the rooms below. The roof that follows covers the main house only.
    p.footprints = {{{0, 0, 22, 16}}, {{22, 0, 30, 10}}};
    p.roofs = {{{0, 0, 22, 16}, 2 * kStorey + 1.0, 0.45, 0.5}};

    const Surface wood = look::woodFloor(), ceil = look::plaster();
    using look::wallpaper;

    // ---- cellar: stone, damp, the prison cell and the way to the tunnel
    const Finish stone =
        finish(look::cellarFloor(), look::cellarStone(), {"textures/cellar_stone_wall.png", {0.4, 0.39, 0.37}, 0.3});
    // Rectangles give west, south, east and north edges. The first five rooms fill the 22 by 16
    // house without gaps and share their edges, so each common edge stands for one wall.
    b.room("Cellar", "CellarHall", {0, 0, 12, 8}, stone);
    b.room("Cellar", "PrisonCell", {0, 8, 6, 16}, stone);
    b.room("Cellar", "CellarStairs", {6, 8, 12, 16}, stone);
    b.room("Cellar", "BoilerRoom", {12, 0, 22, 8}, stone);
    b.room("Cellar", "CellarStore", {12, 8, 22, 16}, stone);
    Finish tunnel = finish(look::dirt(), look::cellarStone(), look::dirt());
    // The tunnel rooms start at z = 16, the edge of the house, and run on under the backyard.
    // Their height is set by hand to 3.1.
    b.room("Cellar", "Tunnel", {17.5, 16, 20.5, 30}, tunnel).height = 3.1;
    b.room("Cellar", "TunnelEnd", {15, 30, 23, 36}, tunnel).height = 3.1;

    b.open("CellarHall", Side::East, 4, OpeningKind::Doorway);
    b.open("CellarHall", Side::North, 9, OpeningKind::Doorway);
    // The prison door stands open into the cell until the prison camera slams it.
    b.door("PrisonCell", Side::South, 3, "PrisonDoor", "Untagged",
           "prison cell door; rests open into the cell, \"prisondoorlocked\" when shut")
        .restAngle = -90;
    b.open("PrisonCell", Side::East, 14, OpeningKind::Crawl).name = "GallerHole";
    b.door("CellarStairs", Side::East, 14.5, "DoorCellarStore", "innerdoorClosed", "cellar stairs to the store room");
    b.door("BoilerRoom", Side::North, 17, "SteelDoor", "steeldoorLocked", "steel door, unlocked by its target plate");
    b.door("CellarStore", Side::North, 19, "SecretDoor", "Untagged", "secret door to the tunnel, a stone-faced panel");
    b.open("Tunnel", Side::North, 19, OpeningKind::Doorway).width = 2.2;

    // ---- ground floor
    b.room("GroundFloor", "Hall", {0, 0, 6, 8}, finish(wood, wallpaper({0.46, 0.5, 0.42}), ceil));
    b.room("GroundFloor", "LivingRoom", {6, 0, 14, 8}, finish(wood, wallpaper({0.6, 0.42, 0.38}), ceil));
    b.room("GroundFloor", "Kitchen", {14, 0, 22, 8}, finish(look::tiles(), wallpaper({0.66, 0.62, 0.48}), ceil));
    b.room("GroundFloor", "Library", {0, 8, 6, 16}, finish(wood, wallpaper({0.34, 0.42, 0.34}), ceil));
    // The hole has the same rectangle as the cellar flight below, x 8.25 to 10.0 and z 9.5 to
    // 14.5. A flight belongs to the level it starts from and its hole to the level above, so
    // moving one means editing both, and the rails around the hole as well.
    b.room("GroundFloor", "StairHall", {6, 8, 12, 16}, finish(wood, wallpaper({0.55, 0.5, 0.44}), ceil)).floorHoles = {
        {8.25, 9.5, 10.0, 14.5}};
    b.room("GroundFloor", "Bathroom", {12, 8, 15.5, 12}, finish(look::tiles(), look::tiles(), ceil));
    b.room("GroundFloor", "Sauna", {12, 12, 15.5, 16}, finish(look::saunaWood(), look::saunaWood(), look::saunaWood()));
    b.room("GroundFloor", "DiningRoom", {15.5, 8, 22, 16}, finish(wood, wallpaper({0.44, 0.48, 0.56}), ceil));
    // No upper-floor room covers the garage, so its ceiling needs a collider of its own.
    b.room("Garage", "Garage", {22, 0, 30, 10}, finish(look::concrete(), look::brick(), look::concrete()))
        .ceilingCollider = true;

    b.door("Hall", Side::South, 3, "ExitDoor", "exitdoor", "the front door, held by the exit locks").width = 1.5;
    b.window("Hall", Side::West, 4);
    b.door("Hall", Side::North, 3, "DoorHallLibrary", "innerdoorClosed", "hall to library");
    b.open("Hall", Side::East, 4, OpeningKind::Doorway);
    b.open("LivingRoom", Side::South, 10, OpeningKind::JumpWindow).name = "JumpWindowFront";
    b.window("LivingRoom", Side::South, 7.2);
    b.window("LivingRoom", Side::South, 12.8);
    b.door("LivingRoom", Side::East, 4, "DoorLivingKitchen", "innerdoorClosed", "living room to kitchen");
    b.door("LivingRoom", Side::North, 11, "DoorLivingStairs", "innerdoorClosed", "living room to stair hall");
    b.window("Kitchen", Side::South, 16.5);
    b.window("Kitchen", Side::South, 19.8);
    b.door("Kitchen", Side::East, 4, "DoorKitchenGarage", "innerdoorClosed", "kitchen to garage");
    b.door("Kitchen", Side::North, 18.5, "DoorKitchenDining", "innerdoorClosed", "kitchen to dining room");
    b.window("Library", Side::West, 12);
    b.window("Library", Side::North, 2);
    // Placed at the north end because the flight up runs along this wall as far as z = 14.5; a
    // door further south would open against the stairs.
    b.door("Library", Side::East, 15.2, "DoorLibraryStairs", "innerdoorClosed", "library to stair hall");
    b.door("StairHall", Side::East, 10, "DoorStairsBath", "innerdoorClosed", "stair hall to bathroom");
    b.window("StairHall", Side::North, 11);
    b.door("Bathroom", Side::East, 10, "DoorBathDining", "innerdoorClosed", "bathroom to dining room");
    b.door("Bathroom", Side::North, 13.75, "BastuDoor", "innerdoorClosed", "sauna door; its bar \"BastuBom\" locks it");
    // Small and high: 0.8 wide and from 2.0 to 2.8 above the floor, in the middle of the wall
    // between x = 12 and 15.5.
    Opening& saunaWin = b.open("Sauna", Side::North, 13.75, OpeningKind::Window);
    saunaWin.width = 0.8;
    saunaWin.bottom = 2.0;
    saunaWin.top = 2.8;
    // A crouch-only way between sauna and dining room: a place to hide on the ground floor.
    b.open("Sauna", Side::East, 13.2, OpeningKind::Crawl).name = "CrawlHoleSauna";
    b.open("DiningRoom", Side::North, 17.8, OpeningKind::JumpWindow).name = "JumpWindowBack";
    b.door("DiningRoom", Side::North, 20.6, "BackDoor", "innerdoorLocked", "back door to the backyard, relocks itself");
    b.window("DiningRoom", Side::East, 13);

    Opening& port = b.door("Garage", Side::South, 26, "GarageDoor", "garageport", "the garage door, opens upwards");
    port.width = 4.4;
    port.top = 3.2;
    // A blocked opening gets no size of its own in open, so width and top are set here. It is
    // centred at x = 26, straight across from the garage door.
    Opening& bricks = b.open("Garage", Side::North, 26, OpeningKind::Blocked);
    bricks.width = 2.4;
    bricks.top = 2.9;
    bricks.name = "BrickWall";
    b.window("Garage", Side::East, 5);

    // ---- upper floor
    b.room("UpperFloor", "Bedroom1", {0, 0, 7, 7}, finish(wood, wallpaper({0.62, 0.48, 0.47}), ceil));
    b.room("UpperFloor", "Bedroom2", {7, 0, 14, 7}, finish(wood, wallpaper({0.48, 0.52, 0.6}), ceil));
    b.room("UpperFloor", "Bedroom3", {14, 0, 22, 7}, finish(wood, wallpaper({0.58, 0.56, 0.43}), ceil));
    b.room("UpperFloor", "Corridor", {0, 7, 22, 9.5}, finish(wood, wallpaper({0.52, 0.47, 0.42}), ceil));
    b.room("UpperFloor", "Storeroom", {0, 9.5, 6, 14.6}, finish(wood, look::darkWood(), ceil));
    // A strip 1.4 deep behind the storeroom, only as high as a crawl opening. Its ceiling lies far
    // below the attic floor, hence the separate collider.
    Room& duct =
        b.room("UpperFloor", "VentDuct", {0, 14.6, 6, 16}, finish(look::metal(), look::metal(), look::metal()));
    duct.height = kCrawlHeight;
    duct.ceilingCollider = true;
    b.room("UpperFloor", "Landing", {6, 9.5, 12, 16}, finish(wood, wallpaper({0.55, 0.5, 0.44}), ceil)).floorHoles = {
        {6.125, 9.5, 8.0, 14.5}};
    b.room("UpperFloor", "WardrobeRoom", {12, 9.5, 22, 16}, finish(wood, wallpaper({0.5, 0.44, 0.52}), ceil));

    b.door("Bedroom1", Side::North, 3.5, "DoorRoom1", "innerdoorClosed", "the player's bedroom");
    b.door("Bedroom2", Side::North, 10.5, "DoorRoom2", "innerdoorClosed", "middle bedroom; locked from day three");
    b.door("Bedroom3", Side::North, 18, "DoorRoom3", "innerdoorClosed", "east bedroom");
    b.open("Bedroom1", Side::East, 1.2, OpeningKind::Crawl).name = "CrawlHoleBedrooms";
    b.window("Bedroom1", Side::South, 3.5);
    b.window("Bedroom1", Side::West, 3.5);
    b.window("Bedroom2", Side::South, 10.5);
    b.window("Bedroom3", Side::South, 18);
    b.window("Bedroom3", Side::East, 3.5);
    b.window("Corridor", Side::West, 8.25);
    b.window("Corridor", Side::East, 8.25);
    b.door("Storeroom", Side::South, 3, "DoorStoreroom", "doorClosed", "old storeroom door");
    b.window("Storeroom", Side::West, 12);
    b.open("Storeroom", Side::North, 1.2, OpeningKind::Crawl).name = "VentDuctEntry";
    // Comes out at z = 15.3, beyond the stairwell that ends at 14.5, so a player leaving the duct
    // lands on floor and not over the stairs.
    b.open("VentDuct", Side::East, 15.3, OpeningKind::Crawl).name = "VentDuctExit";
    // No lintel: the attic flight starts right behind this opening.
    Opening& landing = b.open("Landing", Side::South, 9, OpeningKind::Doorway);
    // Centred at x = 9 and 4.8 wide, it runs from 6.6 to 11.4 and so reaches in front of both the
    // flight up from below and the attic flight at 10.25.
    landing.width = 4.8;
    landing.top = kRoomHeight;
    b.window("Landing", Side::North, 11);
    b.door("WardrobeRoom", Side::South, 17, "DoorWardrobeRoom", "innerdoorClosed", "wardrobe room");
    b.window("WardrobeRoom", Side::East, 13);
    b.window("WardrobeRoom", Side::North, 17);

    // ---- attic: under the roof, the spider's end behind a locked door
    const Finish loft = finish({"textures/wood_floor.png", {0.62, 0.55, 0.47}, 0.5},
                               {"textures/dark_wood.png", {0.72, 0.62, 0.52}, 0.6}, look::darkWood());
    // Both attic rooms have no ceiling and are closed by the roof. The hole matches StairAttic.
    Room& attic = b.room("Attic", "Attic", {0, 0, 14, 16}, loft);
    attic.underRoof = true;
    attic.ceiling = false;
    attic.floorHoles = {{10.25, 9.6, 11.875, 14.6}};
    Room& attic2 = b.room("Attic", "AtticStore", {14, 0, 22, 16}, loft);
    attic2.underRoof = true;
    attic2.ceiling = false;
    b.door("Attic", Side::East, 8, "Vind2Door", "innerdoorLocked", "door of the inner attic room (the spider's end)");
    Opening& gable = b.open("Attic", Side::South, 7, OpeningKind::Window);
    gable.bottom = 1.8;
    gable.top = 2.9;
    gable.width = 1.0;

    // ---- stairs: one hall holds the flight up and the flight down, a wall between them
    b.p.stairs.push_back({"GroundFloor", "StairUp", 6.125, 8.0, 9.5, 14.5, 0, kStorey, 15, wood, false, false});
    // The flight up ends at x = 8.0 and this one begins at 8.25, leaving the gap for the wall
    // between them.
    b.p.stairs.push_back(
        {"Cellar", "StairCellar", 8.25, 10.0, 9.5, 14.5, -kStorey, 0, 15, look::darkWood(), false, true});
    b.p.stairs.push_back({"UpperFloor", "StairAttic", 10.25, 11.875, 9.6, 14.6, kStorey, 2 * kStorey, 15,
                          look::darkWood(), true, false});
    // Rails stand 0.05 outside the hole's edge. Two pieces under one name guard the east side and
    // the south end; the north end stays open because the flight comes up there. The attic well is
    // railed the same way, on its west side and south end.
    p.rails.push_back({"GroundFloor", "RailCellarWell", {10.05, 0, 9.45}, {10.05, 0, 14.5}});
    p.rails.push_back({"GroundFloor", "RailCellarWell", {8.25, 0, 9.45}, {10.1, 0, 9.45}});
    p.rails.push_back({"UpperFloor", "RailStairWell", {6.125, kStorey, 9.45}, {8.25, kStorey, 9.45}});
    p.rails.push_back({"Attic", "RailAtticWell", {10.2, 2 * kStorey, 9.55}, {10.2, 2 * kStorey, 14.6}});
    p.rails.push_back({"Attic", "RailAtticWell", {10.15, 2 * kStorey, 9.55}, {11.875, 2 * kStorey, 9.55}});
}

} // namespace morva::housegen
