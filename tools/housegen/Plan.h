#pragma once
#include <string>
#include <vector>

#include "housegen/Geometry.h"
#include "housegen/Json.h"

// The house as a level designer thinks of it: storeys, rooms as rectangles
// on wall centre lines, openings in the walls between them, stairs, props,
// lamps and named places. Walls are not listed: every room edge is a wall,
// and two rooms sharing an edge share the wall.
//
// Coordinates are metres, x east, z north, y up; the house's south-west
// corner is the origin and the ground floor's top is y = 0.
namespace morva::housegen {

// Sizes the player's capsule dictates (2.76 standing, 1.8 crouched, radius 0.4).
inline constexpr double kWall = 0.25;         // every wall, centred on its line
inline constexpr double kSlab = 0.3;          // floor slab under each storey
inline constexpr double kRoomHeight = 3.6;    // floor to ceiling
inline constexpr double kStorey = kRoomHeight + kSlab;
inline constexpr double kDoorWidth = 1.3;     // clear opening
inline constexpr double kDoorHeight = 3.0;
inline constexpr double kCrawlWidth = 1.2;
inline constexpr double kCrawlHeight = 2.0;   // crouched passes, standing does not
inline constexpr double kWindowSill = 1.2;
inline constexpr double kWindowTop = 3.0;

enum class Side { South, North, West, East };  // the room edge at z0, z1, x0, x1

struct Surface {
    std::string texture;  // "textures/....png", or empty for plain colour
    Color color;
    double tile = 1;      // texture repeats per metre
};

struct Finish {
    Surface floor, walls, ceiling;
    std::string floorTag = "golv";
};

struct Level {
    std::string name;   // also its object group under "House"
    double y = 0;       // top of its floor
    double height = kRoomHeight;
    bool facade = true; // exterior walls show from outside
    bool underRoof = false;  // walls end under the roof instead of at a ceiling
};

struct Room {
    std::string level;
    std::string group;  // object path of its parent ("House/GroundFloor")
    std::string name;
    Rect r;
    Finish finish;
    double height = 0;               // 0: the level's
    std::vector<Rect> floorHoles;    // stair wells and the like
    bool ceiling = true;
    bool ceilingCollider = false;    // a lowered ceiling nobody may stand up through
    bool floorSlab = true;
};

enum class OpeningKind { Door, Doorway, Window, JumpWindow, Crawl };

struct Opening {
    std::string room;   // the room whose edge it is in
    Side side = Side::South;
    double at = 0;      // centre along the wall (x on south/north edges, z on west/east)
    OpeningKind kind = OpeningKind::Door;
    double width = kDoorWidth;
    double bottom = 0;  // above the room's floor
    double top = kDoorHeight;
    // Doors: the leaf object's name and its resting tag; the hinge sits at
    // the lower coordinate end unless hingeAtEnd; the leaf opens into `room`
    // unless swingOut.
    std::string name;
    std::string tag = "innerdoorClosed";
    bool hingeAtEnd = false;
    bool swingOut = false;
    bool leaf = true;          // false: the door object is left to a special builder
    std::string leafTexture = "textures/dark_wood.png";
    Color leafColor{0.62, 0.5, 0.4};
};

// A straight flight along z. Risers of (yTop - yBottom) / steps.
struct Stair {
    std::string group, name;
    double x0 = 0, x1 = 0;
    double zStart = 0, zEnd = 0;  // foot of the first step, end of the last tread
    double yBottom = 0, yTop = 0;
    int steps = 15;
    Surface tread;
};

// A railing along a line, for the edges of stair wells.
struct Rail {
    std::string group, name;
    V3 from, to;
};

// A piece of furniture or a fitting, built by the prop builder of its kind.
struct Prop {
    std::string parent;  // object path
    std::string kind;
    std::string name;
    V3 pos;
    double rotY = 0;
    V3 size;             // 0: the kind's default
    std::string tag;     // "": Untagged
    bool active = true;
    Surface surface;     // "": the kind's default
};

enum class LampKind { Ceiling, Table, Wall, Bulb, Candle, Lantern };

struct Lamp {
    std::string parent, name;
    V3 pos;
    LampKind kind = LampKind::Ceiling;
    Color color{1.0, 0.72, 0.45};
    double intensity = 1.6;
    double range = 9;
};

// A named empty transform, or a holder of a placeholder item.
struct Place {
    std::string parent, name;
    V3 pos;
    double rotY = 0;
    bool active = true;
    std::string item;  // hand-model name of a placeholder item to hold, or ""
};

// A building seen from outside: footprint and height span, so a wall face
// that looks into another building (the garage against the house) is not
// rendered as facade.
struct Footprint {
    Rect r;
    double yMin = 0, yMax = 0;
};

struct Plan {
    std::vector<Level> levels;
    std::vector<Room> rooms;
    std::vector<Opening> openings;
    std::vector<Stair> stairs;
    std::vector<Rail> rails;
    std::vector<Prop> props;
    std::vector<Lamp> lamps;
    std::vector<Place> places;
    std::vector<Footprint> footprints;

    const Level* level(const std::string& name) const;
    const Room* room(const std::string& name) const;
    double roomHeight(const Room& r) const;
};

// The one house of the game.
Plan housePlan();

} // namespace morva::housegen
