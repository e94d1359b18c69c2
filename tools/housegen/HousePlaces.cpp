// Empty markers where the game scene puts its objects: waypoints, starts,
// hiding places, item layouts, random places, furniture homes, mechanisms.
#include <string>

#include "housegen/Plan.h"

namespace morva::housegen {

namespace {

// Floor heights that the coordinates build on: ground floor at 0, upper floor one storey up,
// cellar one storey down, attic two up. Out is the ground outdoors, 0.15 below the ground floor. A
// height written as U + 1.2 stays 1.2 above its floor when kStorey changes, whereas x and z are
// plain house coordinates and must be edited by hand when a room moves.
constexpr double G = 0, U = kStorey, C = -kStorey, A = 2 * kStorey, Out = -0.15;
// Half a wall's thickness. Neighbouring room rectangles meet on the middle line of the wall, so a
// marker on a wall's face stands kIn off that line, towards its room: 6 - kIn is the library side
// of the wall at x = 6, and 14 + kIn the kitchen side of the wall at x = 14.
constexpr double kIn = kWall / 2;

// Shorthand that lets addPlaces read as a table of markers. It keeps only a reference, so the plan
// has to outlive it.
struct Placer {
    Plan& p;
    // Appends one marker and checks nothing: a repeated name gives a second entry, and a position
    // inside a wall is taken as it is. To hide a marker, rotY must be spelled out too, because
    // active comes after it.
    void operator()(const std::string& group, const std::string& name, V3 pos, const std::string& note, double rotY = 0,
                    bool active = true) {
        // The fields are filled by position, and note goes last here although it is the fourth
        // argument of the call. Change this line together with the field order of the place
        // record.
        p.places.push_back({group, name, pos, rotY, active, note});
    }
};

// Spots where an item can lie, all within reach and most on furniture: the
// five item layouts draw on them (one layout is live per game).
const V3 kItemSpots[] = {
    {5.0, G + 1.1, 0.6},      // hall table
    {2.6, G + 1.1, 11.2},     // library reading table
    {17.4, G + 1.15, 4.9},    // kitchen table
    {19.6, G + 1.15, 13.2},   // dining table
    {12.0, G + 0.02, 6.9},    // living room floor by the armchair
    {14.8, G + 0.62, 9.9},    // bathroom, beside the tub
    {13.2, C + 1.3, 0.6},     // boiler room bench
    {2.0, C + 1.05, 0.6},     // cellar shelf
    {13.0, C + 1.02, 9.0},    // on a crate in the cellar store
    {3.0, C + 0.72, 13.0},    // the prison cot
    {6.45, U + 0.92, 5.55},   // nightstand, bedroom 1
    {10.5, U + 1.42, 0.5},    // dresser, bedroom 2
    {20.0, U + 0.92, 0.6},    // trunk, bedroom 3
    {14.55, U + 0.92, 5.6},   // nightstand, bedroom 3
    {3.2, U + 0.92, 14.0},    // storeroom trunk
    {16.0, U + 1.12, 15.3},   // sewing table
    {3.0, U + 0.02, 15.3},    // inside the duct
    {5.0, A + 1.02, 3.0},     // attic crate
    {6.0, A + 0.92, 12.5},    // attic trunk
    {18.5, A + 0.92, 2.8},    // trunk in the spider's end
    {16.0, G + 0.02, 7.0},    // kitchen floor by the stove
    {24.5, G + 1.3, 7.4},     // garage workbench is at the east wall; this is the tyre stack
    {30.0, Out + 0.12, 30.6}, // in the playhouse
    {19.0, C + 0.02, 34.0},   // tunnel end
};
// Currently 24. The loops below pick spots by index modulo this count, so adding, removing or
// reordering a row moves items, code notes and batteries to other spots without any other edit.
constexpr int kSpotCount = sizeof(kItemSpots) / sizeof(kItemSpots[0]);

} // namespace

// Only appends to p.places, so a second call on the same plan would double the markers. Nothing is
// worked out from the rooms: the numbers repeat by hand the walls, doors and windows that addShell
// sets up, and the two have to be changed together.
void addPlaces(Plan& p) {
    Placer place{p};

    // ---- waypoints: Morva patrols Nav1..Nav16 over cellar, ground and upper floor;
    // the follower uses all nineteen, the last three up in the attic.
    const V3 nav[] = {{6, C, 4},      {16, C, 5},     {18, C, 11.5}, {11, C, 9},     {3, G, 5.5},
                      {9, G, 6.2},    {16.5, G, 3.0}, {17, G, 9.3},  {2.5, G, 12},   {11, G, 9},
                      {21, G, 14.8},  {2.5, U, 2.2},  {9.5, U, 3.0}, {18.5, U, 5.6}, {15, U, 12},
                      {9.2, U, 13.5}, {7, A, 8},      {12.5, A, 5},  {17, A, 8}};
    // Runs parallel to nav: entry i describes nav[i], so the two lists must keep the same order
    // and length.
    const char* navNote[] = {"cellar hall",
                             "boiler room",
                             "cellar store",
                             "foot of the cellar stairs",
                             "hall",
                             "living room",
                             "kitchen",
                             "dining room, south end",
                             "library",
                             "stair hall",
                             "dining room, north-east",
                             "bedroom 1",
                             "bedroom 2",
                             "bedroom 3",
                             "wardrobe room",
                             "upper landing",
                             "attic (follower)",
                             "attic by the stairs (follower)",
                             "the spider's end of the attic (follower)"};
    // Names count from 1, so nav[0] becomes Nav1 and nav[18] becomes Nav19. A new waypoint needs a
    // position, a note and a higher bound here; a bound above either list's length reads past its
    // end. Inserting one among the first sixteen renumbers the rest and pushes the last patrol
    // point out of the Nav1..Nav16 range.
    for (int i = 0; i < 19; ++i)
        place("Waypoints", "Nav" + std::to_string(i + 1), nav[i], std::string("waypoint: ") + navNote[i]);

    // ---- starts and resets
    place("Starts", "PlayerSpawn", {3.6, U, 4.2}, "where the walking player appears beside bed 1 (looked up by name)",
          90);
    // Shares z = 4.2 with PlayerSpawn, which stands 1.85 to the west at floor height and faces the
    // opposite way. UnderBed1 has the same x and z as this point but lies 0.9 lower, so moving bed
    // 1 means moving all of them.
    place("Starts", "PlayerInBedPos", {5.45, U + 1.15, 4.2}, "head of the player lying in bed 1 (the wake-up rig)",
          -90);
    place("Starts", "MorvaStartPos", {19.0, G, 9.3}, "Morva's start of day, dining room", 180);
    // The same point as Nav17, so the follower begins on its own route.
    place("Starts", "FollowerStartPos", {7, A, 8}, "the follower's start, attic");
    // Set 0.6 above the hall floor, so a returned object starts over the floor instead of in it.
    // PlayerResetPos is at floor level, half a metre nearer the front door.
    place("Starts", "ObjectResetPoint", {3.0, G + 0.6, 2.5},
          "where things that fell out of the house are put (looked up by name)");
    place("Starts", "PlayerResetPos", {3.0, G, 2.0}, "where a player who fell out of the house is put");
    place("Starts", "TeddyPos", {12.2, U + 1.0, 4.2}, "the teddy's home, on bed 2", -90);

    // ---- hiding places
    place("Hiding", "Bed1PlayerPosition", {3.6, U, 4.2}, "where the player stands up from under bed 1 (faces 0,90,0)",
          90);
    // Bedroom 2's bed markers are bedroom 1's moved 7 along x, the width of bedroom 1: 3.6 becomes
    // 10.6, 5.45 becomes 12.45 and 3.9 becomes 10.9. Bed 3 is the other way round, with its player
    // standing to the east of it, which is why its rotations have the opposite sign.
    place("Hiding", "Bed2PlayerPosition", {10.6, U, 4.2}, "where the player stands up from under bed 2", 0);
    place("Hiding", "Bed3PlayerPosition", {17.4, U, 4.2}, "where the player stands up from under bed 3", -90);
    place("Hiding", "UnderBed1", {5.45, U + 0.25, 4.2}, "the under-bed view of bed 1", -90);
    place("Hiding", "UnderBed2", {12.45, U + 0.25, 4.2}, "the under-bed view of bed 2", -90);
    place("Hiding", "UnderBed3", {15.5, U + 0.25, 4.2}, "the under-bed view of bed 3", 90);
    // Each bed volume is centred 0.3 closer to the bed than the point where the player stands up,
    // for example 3.9 against 3.6 here. The player therefore comes out beside the centre of the
    // volume that offers the hiding place again.
    place("Hiding", "BedTrigger1", {3.9, U + 1.2, 4.2}, "volume by bed 1 that shows its hide button");
    place("Hiding", "BedTrigger2", {10.9, U + 1.2, 4.2}, "volume by bed 2");
    place("Hiding", "BedTrigger3", {17.1, U + 1.2, 4.2}, "volume by bed 3");
    // The exit point lies 1.3 in front of the coffin view at z = 14.2, on the same x, so the
    // player is put on the floor beside the coffin and not back inside it.
    place("Hiding", "CoffinPlayerPosition", {15.0, C, 12.9}, "where the player climbs out of the cellar coffin", 0);
    place("Hiding", "InCoffin", {15.0, C + 0.5, 14.2}, "the view inside the cellar coffin", 90);
    place("Hiding", "CoffinBackyardPlayerPosition", {7.4, Out, 24.0},
          "where the player climbs out of the backyard coffin", 90);
    place("Hiding", "InCoffinBackyard", {6.0, Out + 0.5, 24.0}, "the view inside the backyard coffin");
    place("Hiding", "WardrobeCorner", {20.6, U + 1.4, 14.6}, "inside the wardrobe corner: the gardeTrigger volume");
    // The crawl volumes must sit in the crawl openings that addShell cuts. This one is at x = 7,
    // the wall shared by bedrooms 1 and 2, and at z = 1.2, the position given to the opening named
    // CrawlHoleBedrooms. The same pairing holds for CrawlHoleSauna at x = 15.5, z = 13.2 and
    // GallerHoleCrawl at x = 6, z = 14.
    place("Hiding", "CrawlHoleBedrooms", {7.0, U + 0.9, 1.2},
          "the crawl hole between bedrooms 1 and 2: a crawlHoleTrigger volume");
    // Centre of the VentDuct room, which spans x 0 to 6 and z 14.6 to 16. The two mouths that
    // follow lie on its south wall at x = 1.2 and on its east wall at z = 15.3, where the shell
    // has its openings.
    place("Hiding", "VentDuct", {3.0, U + 0.9, 15.3}, "middle of the ventilation duct: the crawlVentilTrumma volume");
    place("Hiding", "VentDuctEntry", {1.2, U + 0.9, 14.6}, "duct mouth in the storeroom: hideCrouchButton volume");
    place("Hiding", "VentDuctExit", {6.0, U + 0.9, 15.3}, "duct mouth on the landing: hideCrouchButton volume");
    place("Hiding", "CrawlHoleSauna", {15.5, G + 0.9, 13.2},
          "the crawl hole between sauna and dining room: a crawlHoleTrigger volume");
    place("Hiding", "GallerHoleCrawl", {6.0, C + 0.9, 14.0}, "the prison cell's crawl hole: a crawlHoleTrigger volume");
    place("Hiding", "PlayhouseInside", {30.0, Out + 0.9, 30.6},
          "inside the playhouse (crouch only): a hideTrigger volume");

    // ---- window jumps (both windows take the same controller; the back one faces the backyard)
    place("Windows", "JumpWindowBackInPos", {17.8, G, 15.0}, "PlayerInPos: lands inside the back jump window", 180);
    // Both windows use the same distances from their wall, mirrored: landing points 1.0 inside and
    // 1.4 outside, volumes 1.1 to either side. The back wall is at z = 16, giving 15.0, 17.4, 14.9
    // and 17.1; the front wall is at z = 0, giving 1.0, -1.4, 1.1 and -1.1. Outdoor points start
    // from Out, as the ground there is lower.
    place("Windows", "JumpWindowBackOutPos", {17.8, Out, 17.4}, "PlayerOutPos: lands in the backyard");
    // A volume is named for the jump it allows, not for where it leads: CanJumpOut is entered from
    // indoors and CanJumpIn from the garden.
    place("Windows", "CanJumpOutBack", {17.8, G + 1.4, 14.9}, "CanJumpOut volume, inside the back window");
    place("Windows", "CanJumpInBack", {17.8, Out + 1.4, 17.1}, "CanJumpIn volume, outside the back window");
    place("Windows", "JumpWindowFrontInPos", {10.0, G, 1.0}, "inside the front jump window (living room)");
    place("Windows", "JumpWindowFrontOutPos", {10.0, Out, -1.4}, "in the front garden, outside the living room", 180);
    place("Windows", "CanJumpOutFront", {10.0, G + 1.4, 1.1}, "CanJumpOut volume, inside the front window");
    place("Windows", "CanJumpInFront", {10.0, Out + 1.4, -1.1}, "CanJumpIn volume, outside the front window");
    place("Windows", "NeedToGetOutHint", {5.0, U + 1.4, 8.25},
          "NeedToGetOuttrigger volume: the one-time hint in the corridor");

    // ---- ways out
    place("Exits", "ExitDoorInside", {3.0, G, 1.3}, "in front of the exit door, inside", 180);
    place("Exits", "ExitDoorOutside", {3.0, Out, -1.6}, "outside the exit door", 180);
    // The front door is centred at x = 3 and 1.5 wide, so its opening runs from 2.25 to 3.75. The
    // lamps at 1.9 and 4.1 hang on the wall to either side of it.
    place("Exits", "ExitLamp1", {1.9, G + 2.4, kIn + 0.05}, "LampaDoor1: indicator lamp left of the exit door");
    place("Exits", "ExitLamp2", {4.1, G + 2.4, kIn + 0.05}, "LampaDoor2: indicator lamp right of the exit door");
    place("Exits", "BlueCable", {1.7, G + 1.6, kIn + 0.03}, "\"bluekabel\": the cable to cut, hall");
    place("Exits", "BlueCableCellar", {kIn + 0.03, C + 2.0, 6.5},
          "\"bluekabelcellar\": the cable to cut, cellar hall west wall", 90);
    // The things on the door are layered by their distance from the wall face: planks at 0.12, the
    // bar at 0.2, padlocks at 0.25. Keep that order, or a lock ends up buried in the bar that it
    // hangs on.
    place("Exits", "ExitPlank1", {3.0, G + 1.2, kIn + 0.12}, "\"planka\": lower plank across the exit door");
    place("Exits", "ExitPlank2", {3.0, G + 2.3, kIn + 0.12}, "\"planka\": upper plank across the exit door");
    place("Exits", "ExitDoorBar", {3.0, G + 1.7, kIn + 0.2}, "Bom: the door bar with the padlock");
    place("Exits", "ExitHangLock", {3.6, G + 1.7, kIn + 0.25}, "\"hanglock\": the padlock on the door bar");
    place("Exits", "ExitCodePadlock", {2.4, G + 1.5, kIn + 0.25}, "\"dpadlock\": the code padlock (extra lock)");
    place("Exits", "ExitBatteryLock", {1.3, G + 1.5, kIn + 0.1}, "\"batteryholder\": the battery lock (extra lock)");
    place("Exits", "ExitLeverLock", {4.8, G + 1.5, kIn + 0.1}, "\"spak\": the lever lock (extra lock)");
    // Inside point, door and outside point all lie on x = 26, the centre of the garage door. A
    // straight line from the car seat to CarEscapeEnd crosses the front wall at about x = 25.7,
    // well within the opening from 23.8 to 28.2.
    place("Exits", "GarageInside", {26.0, G, 8.2}, "inside the garage behind the car", 180);
    place("Exits", "GarageDoorOutside", {26.0, Out, -2.5}, "the drive outside the garage door", 180);
    place("Exits", "CarSeat", {25.6, G + 1.4, 4.4}, "the driver's seat (hiding in the car, the drive out)", 180);
    place("Exits", "CarEscapeEnd", {26.0, Out, -14.0}, "end of the drive, where the drive out leaves the property",
          180);

    // ---- the painting and the random places (all start hidden; one of each set is shown)
    place("Painting", "Tavla", {15.5 + kIn, G + 2.0, 12.0}, "the torn painting's frame, dining room west wall", 90);
    // The three painting pieces lie on furniture that also carries an item spot, each 0.2 away
    // from it in z: here 12.3 against 12.5 on the attic trunk. If that furniture moves, both this
    // marker and the row in kItemSpots have to follow.
    place("Painting", "TavelBitPlace1", {6.0, A + 0.92, 12.3}, "tavelBitPlace1: a painting piece on the attic trunk", 0,
          false);
    place("Painting", "TavelBitPlace2", {13.0, C + 1.02, 9.2}, "tavelBitPlace2: on a crate in the cellar store", 0,
          false);
    place("Painting", "TavelBitPlace3", {20.0, U + 0.92, 0.8}, "tavelBitPlace3: on the trunk in bedroom 3", 0, false);
    // Places on a bare floor are raised by 0.02 so that the object does not share a plane with the
    // floor; this one takes the height of the item spot beside the tub.
    place("Random", "KeyPlace1", {13.4, G + 0.62, 9.6}, "keyPlace1: the random key, bathroom by the tub", 0, false);
    place("Random", "KeyPlace2", {1.5, C + 0.02, 9.0}, "keyPlace2: prison cell floor", 0, false);
    place("Random", "KeyPlace3", {21.0, U + 0.02, 6.2}, "keyPlace3: under the chair in bedroom 3", 0, false);
    place("Random", "KofotPlace1", {23.0, G + 0.02, 1.2}, "kofotPlace1: the crowbar, garage corner", 0, false);
    place("Random", "KofotPlace2", {21.0, C + 0.02, 7.0}, "kofotPlace2: boiler room", 0, false);
    place("Random", "KofotPlace3", {4.0, A + 0.02, 10.0}, "kofotPlace3: attic", 0, false);
    place("Random", "DunkPlace1", {29.0, G + 0.02, 2.4}, "dunkPlace1: the fuel can, garage by the oil drum", 0, false);
    place("Random", "DunkPlace2", {16.5, Out + 0.02, 30.5}, "dunkPlace2: behind the well", 0, false);
    place("Random", "DunkPlace3", {21.0, C + 0.02, 15.0}, "dunkPlace3: cellar store by the wine rack", 0, false);
    place("Random", "DunkPlace4", {37.0, Out + 0.02, 23.5}, "dunkPlace4: by the woodpile", 0, false);
    for (int i = 0; i < 5; ++i) {
        // Steps of five spread both sets over the table. For i = 0 to 4 the code takes rows 2, 7,
        // 12, 17 and 22, and the battery rows 4, 9, 14, 19 and 24, which wraps to 0, the hall
        // table. The starts 2 and 4 keep the two sets on different rows; check this again if the
        // table's length changes.
        const V3 code = kItemSpots[(i * 5 + 2) % kSpotCount], battery = kItemSpots[(i * 5 + 4) % kSpotCount];
        place("Random", "PadlockCodePL" + std::to_string(i + 1), code,
              "padlockCodePL" + std::to_string(i + 1) + ": a place of the padlock code note", 0, false);
        // The shift of 0.3 along x keeps a battery off the exact centre of its spot, which item
        // layouts use as well.
        place("Random", "Battery" + std::to_string(i + 1), battery + V3{0.3, 0, 0},
              "battery" + std::to_string(i + 1) + ": a place of the battery for the battery lock", 0, false);
    }

    // ---- the five item layouts: OP1 (7 places), OP2 (5), OP3 (6), OP4 (7), OP5 (7); all hidden.
    const int counts[] = {7, 5, 6, 7, 7};
    // Outer loop is the layout, inner loop the item. The counts add up to 32 markers, and counts
    // needs one entry for each layout.
    for (int n = 0; n < 5; ++n)
        for (int j = 0; j < counts[n]; ++j) {
            // The first item has no suffix and the second is number 2: layout 1 yields OP1, OP1_2
            // up to OP1_7, and there is no OP1_1.
            const std::string name = "OP" + std::to_string(n + 1) + (j == 0 ? "" : "_" + std::to_string(j + 1));
            // Items are three rows apart and layouts start five rows apart. With 24 rows, a step
            // of three visits eight different rows before repeating, so a layout of seven never
            // uses a row twice; with 18 rows the seventh item would land on the first. The x shift
            // runs from -0.4 for layout 1 to 0.4 for layout 5. Layout 4, item 4 has n = 3 and j =
            // 3: 9 + 15 = 24 wraps to row 0, the hall table, at x = 5.0 + 0.2 = 5.2.
            const V3 at = kItemSpots[(j * 3 + n * 5) % kSpotCount] + V3{0.2 * n - 0.4, 0, 0};
            place("Layouts/Layout" + std::to_string(n + 1), name, at,
                  "item layout " + std::to_string(n + 1) + ", item " + std::to_string(j + 1), 0, false);
        }

    // ---- homes of the furniture that can fall and be put back (their home transforms)
    place("Furniture", "bordVRPos", {12.8, G, 1.3}, "LitetBordVR: small table, living room");
    place("Furniture", "lampaVRPos", {13.2, G, 2.4}, "LampaVR: floor lamp, living room");
    // In this group rotY turns a wall-hung piece towards its room: 0 on a south wall, 90 on a west
    // wall, 180 on a north wall and -90 on an east wall. Change the rotation as well when a piece
    // moves to another wall.
    place("Furniture", "TavlaVRPos", {8.6, G + 2.0, kIn}, "TavlaVR: painting, living room south wall");
    place("Furniture", "TavlaRumBVPos", {6 - kIn, G + 2.0, 11.0}, "RumBVTavla: painting, library east wall", -90);
    place("Furniture", "LampaRumBVPos", {5.2, G, 9.3}, "RumBVLampa: floor lamp, library");
    place("Furniture", "LjusstakeHallPos", {4.6, G + 1.1, 0.55}, "LjusstakeHall: candlestick on the hall table");
    place("Furniture", "LjusstakeHallPos2", {5.4, G + 1.1, 0.55}, "LjusstakeHall2: second candlestick, hall table");
    place("Furniture", "LjusstakeCellarPos", {10.8, C + 1.3, 1.0}, "LjusstakeCellar: candlestick on a cellar barrel");
    place("Furniture", "LitenTavla1Pos", {2.0, U + 2.0, 7 + kIn}, "LitenTavla1: small painting, corridor");
    place("Furniture", "LitenTavla2Pos", {10.0, U + 2.0, 7 + kIn}, "LitenTavla2: small painting, corridor");
    place("Furniture", "LitenTavla3Pos", {13.5, U + 2.0, 9.5 - kIn}, "LitenTavla3: small painting, corridor north wall",
          180);
    place("Furniture", "TavlaSR1Pos", {7 - kIn, U + 2.2, 6.0}, "TavlaSR1: painting, bedroom 1", -90);
    place("Furniture", "ChairSR1Pos", {2.0, U, 1.6}, "ChairSR1: chair, bedroom 1");
    place("Furniture", "GalgePos", {12.6, U + 2.4, 9.5 + kIn}, "Galge: coat hanger, wardrobe room");
    place("Furniture", "LampaSR2Pos", {8.2, U, 6.4}, "LampaSR2: floor lamp, bedroom 2");
    place("Furniture", "LitetBordSR3Pos", {21.2, U, 1.1}, "LitetBordSR3: small table, bedroom 3");
    place("Furniture", "TavlaSR3Pos", {22 - kIn, U + 2.2, 5.6}, "TavlaSR3: painting, bedroom 3", -90);
    place("Furniture", "TavlaKitchenPos", {14 + kIn, G + 2.2, 6.5}, "TavlaKitchen: painting, kitchen west wall", 90);
    // The plates use the kitchen table's height from kItemSpots, 1.15, so a table of another
    // height needs both places changed.
    place("Furniture", "Tallrik1Pos", {17.5, G + 1.15, 4.4}, "Tallrik1: plate on the kitchen table");
    place("Furniture", "Tallrik2Pos", {18.0, G + 1.15, 4.8}, "Tallrik2: plate on the kitchen table");
    place("Furniture", "Tallrik3Pos", {18.5, G + 1.15, 4.4}, "Tallrik3: plate on the kitchen table");
    // Has to match the opening GallerHole in the prison cell's east wall, x = 6 and z = 14, or the
    // grating put back here would leave the hole uncovered.
    place("Furniture", "GallerDoorPos", {6.0, C, 14.0}, "GallerDoor: the grating's home over the prison crawl hole");
    place("Furniture", "WoodenBoxPos", {7.0, A, 5.5}, "WoodenBox: wooden box, attic");
    place("Furniture", "PedistalPos", {1.3, G, 7.3}, "Pedistal: pedestal, hall");
    place("Furniture", "ManikinPos", {13.0, U, 15.0}, "ManikinDoll: mannequin, wardrobe room", 135);
    place("Furniture", "BurkOHPos", {29.4, Out + 0.1, 31.0}, "MetalCanOuthouse: metal can in the playhouse");
    place("Furniture", "TavlaOHPos", {30.0, Out + 1.4, 31.5}, "OldHouseTavla: painting in the playhouse", 180);

    // ---- mechanisms, creatures and set pieces
    place("Mechanisms", "PrisonCamera", {0.6, C + 3.1, 7.4},
          "the prison camera (and its lamp \"Kameralampa\"), cellar hall");
    place("Mechanisms", "PrisonCellInside", {3.0, C, 12.0}, "inside the prison cell: closePrisonDoorSimple volume");
    // Both bolts are on the cellar hall side of the cell wall at z = 8, clear of its face by 0.1,
    // one above the other and beside the door centred at x = 3.
    place("Mechanisms", "Sprint1", {2.2, C + 1.2, 8 - kIn - 0.1}, "\"Sprint1\": bolt 1 of the prison door");
    place("Mechanisms", "Sprint2", {2.2, C + 2.2, 8 - kIn - 0.1}, "\"Sprint2\": bolt 2 of the prison door");
    place("Mechanisms", "SteelDoorPlate", {16.0, C + 2.2, 8 + kIn + 0.05},
          "Skjutplatta: the steel door's target plate, store room side");
    place("Mechanisms", "SecretDoorButton", {21.6, C + 1.5, 16 - kIn}, "\"secretdoorbutton\", cellar store north wall",
          180);
    // One metre past the secret door, which is in the wall at z = 16 and centred on x = 19, so the
    // volume is reached from the tunnel and not from the store room.
    place("Mechanisms", "SecretDoorInside", {19.0, C + 1.2, 17.0}, "openSecretDoorTrigger volume, tunnel side");
    place("Mechanisms", "TunnelLock", {19.0, C + 1.5, 29.8}, "moveTunnellock, tunnel end");
    place("Mechanisms", "SaunaInside", {13.75, G + 1.2, 14.0}, "BastuTrigger volume in the sauna");
    // The sauna door is in the wall at z = 12. Walking in from the bathroom, a player meets the
    // off volume at 11.2, the door, then this one at 12.6 and finally SaunaInside at 14.0; walking
    // out reverses the order, so the off volume comes last.
    place("Mechanisms", "SaunaWayIn", {13.75, G + 1.2, 12.6}, "TriggerBastuOn volume, sauna door inside");
    place("Mechanisms", "SaunaWayOut", {13.75, G + 1.2, 11.2}, "TriggerBastuOff volume, bathroom side");
    place("Mechanisms", "SaunaSwitch", {15.3, G + 1.6, 11.6}, "\"bastuspakOff\": the sauna heater switch, bathroom");
    place("Mechanisms", "SaunaSteam", {12.8, G + 1.6, 13.2}, "bastuSteam particle source over the stove");
    place("Mechanisms", "Guillotine", {14.5, C, 5.5},
          "the guillotine (block, blade \"giljotinklinga\", lever \"giljotinspak\"), boiler room");
    place("Mechanisms", "WellWinch", {14.0, Out + 2.6, 28.0}, "the well's winch (\"brunn\" is on the well itself)");
    // Straight below the winch and 4.6 lower, because the two share x and z. Move them as a pair
    // to keep the rope vertical.
    place("Mechanisms", "WellRopeStop", {14.0, Out - 2.0, 28.0}, "stopRopeTrigger volume down the well");
    place("Mechanisms", "TeddyWall", {kIn + 0.02, U + 1.4, 12.0},
          "teddyInVagga volume: the teddy's place in the storeroom wall", 90);
    place("Mechanisms", "BookPlace", {kIn + 0.55, G + 1.9, 13.6}, "\"bookplace\": the gap in the library bookshelf",
          90);
    place("Mechanisms", "TavelSpak", {5.8, G + 1.7, 8 + kIn}, "\"tavelspak\": the lever behind a library painting");
    place("Mechanisms", "WeakFloor", {9.0, A, 6.0}, "triggerFallFloor: the breaking attic floor");
    // The same point as WeakFloor, since the plank has to cover the hole that opens there.
    place("Mechanisms", "PlankBridge", {9.0, A, 6.0}, "placePlanka: where the plank bridges the hole");
    place("Mechanisms", "PressurePlate", {3.0, C, 2.5}, "tryckplatta, cellar hall");
    // Centre of the open doorway that addShell cuts in the cellar hall's east wall, at x = 12 and
    // z = 4.
    place("Mechanisms", "SlidingDoor", {12.0, C, 4.0}, "doorSlide: the door it moves, cellar hall to boiler room");
    // 11.875 is written out where other wall markers use kIn, so a new wall thickness does not
    // move it; the same goes for ScrewPlate at 21.875.
    place("Mechanisms", "SlidingTiles", {11.875, G + 1.8, 14.0}, "the sliding-tile puzzle on the stair hall wall", -90);
    place("Mechanisms", "RemoteLockDoor", {29.0, Out, 28.0},
          "the small door with the remote lock (the playhouse door)");
    place("Mechanisms", "GasCan", {28.5, G, 8.8}, "the gas can that explodes, garage");
    place("Mechanisms", "ScrewPlate", {21.875, G + 1.0, 6.0}, "skruvplatta: inner plate (two screws), kitchen", -90);
    place("Mechanisms", "ScrewPlateOutside", {22.2, Out + 1.2, 13.0}, "skruvplattaOutside: outer plate (four screws)",
          90);
    place("Mechanisms", "Clock", {5.4, G, 7.6}, "klockaRinger: the hall clock", 180);
    place("Mechanisms", "FallingPainting", {11.6, G + 2.1, 8 - kIn},
          "rivNerTavla: the painting that falls, living room");
    place("Mechanisms", "Skull", {3.0, C + 1.1, 0.6}, "skullTrigger: the skull on the cellar shelf");
    place("Mechanisms", "Splash", {13.4, G + 0.5, 9.6}, "plaskLjudTrigger: the bathtub splash");
    place("Mechanisms", "ScaryRecord", {12.5, G + 1.0, 6.8}, "playSkiva: the record that plays, living room");
    place("Mechanisms", "Fan", {2.5, U + 1.0, 15.3}, "\"fanhurt\": the fan in the duct");
    place("Mechanisms", "MicroDoor", {16.2, G + 1.6, 7.6}, "\"microdoor\", kitchen");
    place("Mechanisms", "SafeDoor", {21.0, U + 0.5, 15.6}, "\"safedoor\": the safe inside the wardrobe corner");
    place("Mechanisms", "WeaponCupboard", {23.6, G + 1.5, 9.6}, "\"vapenskopdoor\": the weapon cupboard, garage", 180);
    // Six boards for six entries in creak; the bound and the list have to change together. The two
    // corridor boards lie on its middle line, z = 8.25, halfway between its walls at 7 and 9.5.
    for (int i = 0; i < 6; ++i) {
        const V3 creak[] = {{5, U, 8.25}, {15, U, 8.25}, {3, G, 6.0}, {8, G, 2.0}, {9.2, U, 15.0}, {17, G, 8.8}};
        place("CreakingFloors", "KnarrandeGolvPlace" + std::to_string(i + 1), creak[i],
              "a creaking board of KnarrandeGolv");
    }
    for (int i = 0; i < 3; ++i) {
        const V3 creak[] = {{11, G, 9.0}, {2.5, U, 2.5}, {6, C, 6}};
        place("CreakingFloors", "KnarrandeGolvExtremePlace" + std::to_string(i + 1), creak[i],
              "a creaking board of KnarrandeGolvExtreme");
    }
    // In the inner attic room, x 14 to 22, whose one way in is the locked Vind2Door. The crow's
    // cage stands in the same room.
    place("Creatures", "SpiderStart", {19.6, A, 10.6}, "the spider, by its nest (\"spidernest\")");
    place("Creatures", "CrowCage", {16.5, A + 0.9, 3.0}, "the crow's cage (\"burdoor\"), attic", 180);
    place("Creatures", "Rats", {10.0, C, 14.5}, "rats, under the cellar stairs");
    // Depth z = 8 is the middle of the 16 deep house, and the height counts from the attic floor.
    place("Creatures", "Bats", {6.0, A + 4.0, 8.0}, "bats, under the attic ridge");
    place("Creatures", "Apparition1", {11.0, U, 15.2}, "an apparition on the landing");
    place("Creatures", "Apparition2", {3.0, G, 14.5}, "the second ghost (velaska), library");
    place("Creatures", "BloodHanging", {9.2, U + 2.5, 12.5}, "bloodHanging (nightmare), landing");
}

} // namespace morva::housegen
