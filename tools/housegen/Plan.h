#pragma once
#include <string>
#include <vector>

#include "housegen/Geometry.h"
#include "housegen/Json.h"

// The house as a level designer thinks of it: storeys, rooms as rectangles
// on wall centre lines, openings in the walls between them, stairs, props,
// lamps and named places. Walls are not listed: every room edge is a wall,
// each room dresses its own side of it, and an edge with no room behind it
// on the same storey gets a facade.
//
// Coordinates are metres, x east, z north, y up; the house's south-west
// corner is the origin and the ground floor's top is y = 0.
namespace morva::housegen {

// Sizes the player's capsule dictates (2.76 standing, 1.8 crouched, radius 0.4).
inline constexpr double kWall = 0.25;       // every wall, centred on its line
inline constexpr double kSlab = 0.3;        // floor boards plus the ceiling below them
inline constexpr double kFloorBoards = 0.1; // the walkable top layer of a slab
inline constexpr double kRoomHeight = 3.6;  // floor to ceiling
inline constexpr double kStorey = kRoomHeight + kSlab;
inline constexpr double kDoorWidth = 1.3; // clear opening
inline constexpr double kDoorHeight = 3.0;
inline constexpr double kCrawlWidth = 1.2;
inline constexpr double kCrawlHeight = 2.0; // crouched passes, standing does not
inline constexpr double kWindowSill = 1.2;
inline constexpr double kWindowTop = 3.0;

enum class Side { South, North, West, East }; // the room edge at z0, z1, x0, x1

struct Surface {
    std::string texture; // "textures/....png", or empty for plain colour
    Color color;
    double tile = 1; // texture repeats per metre
};

struct Finish {
    Surface floor, walls, ceiling;
    std::string floorTag = "golv";
};

struct Level {
    std::string name; // also its object group under "House"
    double y = 0;     // top of its floor
    double height = kRoomHeight;
    bool facade = true;         // edges without a room behind them get an outer face
    Surface outside;            // that face
    double facadeBelow = kSlab; // how far the facade reaches under the floor
};

struct Room {
    std::string level;
    std::string name;
    Rect r;
    Finish finish;
    double height = 0;            // 0: the level's
    std::vector<Rect> floorHoles; // stair wells
    bool ceiling = true;
    bool ceilingCollider = false; // a lowered ceiling nobody may stand up through
    bool underRoof = false;       // walls reach the roof, no ceiling
};

enum class OpeningKind { Door, Doorway, Window, JumpWindow, Crawl, Blocked };

struct Opening {
    std::string room; // the room whose edge it is in
    Side side = Side::South;
    double at = 0; // centre along the wall (x on south/north edges, z on west/east)
    OpeningKind kind = OpeningKind::Door;
    double width = kDoorWidth;
    double bottom = 0; // above the room's floor
    double top = kDoorHeight;
    // Doors: the leaf template's name and its resting tag. The hinge sits at
    // the lower coordinate end unless hingeAtEnd.
    std::string name;
    std::string tag = "innerdoorClosed";
    bool hingeAtEnd = false;
    double restAngle = 0; // degrees about the hinge the leaf rests at (0: shut)
    Surface leaf;         // empty texture: dark wood
    std::string note;     // what the door is, for the documentation
};

// A straight flight along z: the foot at zStart (yBottom), the top at zEnd (yTop).
struct Stair {
    std::string level, name;
    double x0 = 0, x1 = 0;
    double zStart = 0, zEnd = 0;
    double yBottom = 0, yTop = 0;
    int steps = 15;
    Surface tread;
    bool railWest = false, railEast = false; // sloped hand rails on open sides
};

// A rail (a low wall) along a line, for the edges of stair wells.
struct Rail {
    std::string level, name;
    V3 from, to; // on the floor
    double height = 1.15;
};

// A piece of furniture or a fitting, built by the prop builder of its kind.
struct Prop {
    std::string group; // path of its parent group under the root "House"
    std::string kind;
    std::string name;
    V3 pos;          // on the floor, centre of its footprint
    double rotY = 0; // degrees; local +z is the front
    V3 size;         // 0: the kind's default
    std::string tag; // "": Untagged
    Surface surface; // "": the kind's default
};

// A moving part of the house (door leaf, cupboard door, drawer, hatch, lid):
// written as a template so the game scene can instantiate it with its
// behaviour. The template's origin is the hinge (or the drawer's rest).
struct Movable {
    std::string name, tag,
        kind; // door, garagedoor, cupboard, glassdoor, grating, drawer, hatch, lid, bar, car, prop:KIND
    V3 pos;
    V3 rot;  // Euler degrees, its resting pose
    V3 size; // leaf width (local +x from the hinge), height, thickness
    Surface surface;
    std::string note;
};

enum class LampKind { Ceiling, Table, Wall, Bulb, Candle, Lantern };

struct Lamp {
    std::string group, name;
    V3 pos;
    LampKind kind = LampKind::Ceiling;
    Color color{1.0, 0.72, 0.45};
    double intensity = 2.2;
    double range = 9;
};

// A named empty transform for the game scene to fill.
struct Place {
    std::string group, name; // group under "House/Places"
    V3 pos;
    double rotY = 0;
    bool active = true;
    std::string note; // what it is for, for the documentation
};

// A building seen from outside, for the terrain to leave out.
struct Footprint {
    Rect r;
};

// A gable roof over a footprint, its ridge running north-south in the middle.
struct Roof {
    Rect r;
    double eaveY = 0;    // where the roof meets the outer walls
    double slope = 0.45; // rise per metre towards the ridge
    double overhang = 0.5;
    double ridgeX() const { return r.cx(); }
    double heightAt(double x) const; // underside of the roof above x
};

struct Plan {
    std::vector<Level> levels; // bottom up
    std::vector<Room> rooms;
    std::vector<Opening> openings;
    std::vector<Stair> stairs;
    std::vector<Rail> rails;
    std::vector<Prop> props;
    std::vector<Movable> movables;
    std::vector<Lamp> lamps;
    std::vector<Place> places;
    std::vector<Footprint> footprints;
    std::vector<Roof> roofs;

    const Level* level(const std::string& name) const;
    const Room* room(const std::string& name) const;
    double roomHeight(const Room& r) const;
    double floorY(const Room& r) const;
};

// The one house of the game, put together from its parts.
Plan housePlan();
void addShell(Plan& p);      // storeys, rooms, openings, stairs
void addFurnishing(Plan& p); // furniture, fittings, moving parts, lamps
void addOutside(Plan& p);    // garden, backyard, garage contents
void addPlaces(Plan& p);     // markers for the game scene

// Surfaces the rooms share.
namespace look {
Surface woodFloor();
Surface darkWood();
Surface wallpaper(Color tint);
Surface plaster();
Surface cellarStone();
Surface cellarFloor();
Surface tiles();
Surface saunaWood();
Surface brick();
Surface concrete();
Surface metal();
Surface rust();
Surface fabric(Color tint);
Surface carpet(Color tint);
Surface grass();
Surface gravel();
Surface dirt();
Surface plain(Color c);
} // namespace look

} // namespace morva::housegen
