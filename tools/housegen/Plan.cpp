/*
 * Assembles the house plan and answers questions about it: finding levels and rooms by name,
 * working out a room's height and floor, and measuring the roof's underside. housePlan passes one
 * Plan through four functions that fill it in turn. Rooms refer to their level by name, so the
 * height and floor lookups go through level. The look functions supply the shared surfaces.
 */
#include "housegen/Plan.h"

namespace morva::housegen {

// Gives the first match, or null. The pointer goes into the levels vector, so adding a level may
// invalidate it.
const Level* Plan::level(const std::string& name) const {
    for (const Level& l : levels)
        if (l.name == name) return &l;
    return nullptr;
}

const Room* Plan::room(const std::string& name) const {
    for (const Room& r : rooms)
        if (r.name == name) return &r;
    return nullptr;
}

// The room's own height wins, then its level's, then kRoomHeight when the level name is unknown.
double Plan::roomHeight(const Room& r) const {
    if (r.height > 0) return r.height;
    const Level* l = level(r.level);
    return l ? l->height : kRoomHeight;
}

double Plan::floorY(const Room& r) const {
    const Level* l = level(r.level);
    return l ? l->y : 0;
}

// Distance in from the nearer eave times the slope. With x0 = 0, x1 = 10, eaveY = 7 and slope
// 0.45, both x = 2 and x = 8 give 7.9; beyond the eaves the distance is held at 0, giving eaveY.
double Roof::heightAt(double x) const {
    const double d = x < ridgeX() ? x - r.x0 : r.x1 - x;
    return eaveY + slope * (d < 0 ? 0 : d);
}

Plan housePlan() {
    Plan p;
    addShell(p);
    addFurnishing(p);
    addOutside(p);
    addPlaces(p);
    return p;
}

namespace look {
// Old, worn and dim: every tint is a little grey and a little warm.
Surface woodFloor() { return {"textures/wood_floor.png", {0.72, 0.6, 0.5}, 0.5}; }
Surface darkWood() { return {"textures/dark_wood.png", {0.6, 0.5, 0.42}, 0.6}; }
Surface wallpaper(Color tint) { return {"textures/wallpaper.png", tint, 0.45}; }
Surface plaster() { return {"textures/plaster_ceiling.png", {0.62, 0.6, 0.56}, 0.4}; }
Surface cellarStone() { return {"textures/cellar_stone_wall.png", {0.55, 0.53, 0.5}, 0.35}; }
Surface cellarFloor() { return {"textures/concrete_floor.png", {0.5, 0.48, 0.45}, 0.35}; }
Surface tiles() { return {"textures/tiles.png", {0.7, 0.72, 0.7}, 0.6}; }
Surface saunaWood() { return {"textures/sauna_wood.png", {0.75, 0.6, 0.45}, 0.6}; }
Surface brick() { return {"textures/brick.png", {0.62, 0.5, 0.45}, 0.4}; }
Surface concrete() { return {"textures/concrete_floor.png", {0.6, 0.6, 0.58}, 0.3}; }
Surface metal() { return {"textures/metal.png", {0.55, 0.56, 0.58}, 1}; }
Surface rust() { return {"textures/rust.png", {0.6, 0.45, 0.35}, 1}; }
Surface fabric(Color tint) { return {"textures/fabric.png", tint, 1}; }
Surface carpet(Color tint) { return {"textures/carpet.png", tint, 0.5}; }
Surface grass() { return {"textures/grass.png", {0.42, 0.5, 0.36}, 0.25}; }
Surface gravel() { return {"textures/gravel.png", {0.62, 0.6, 0.57}, 0.5}; }
Surface dirt() { return {"textures/dirt.png", {0.5, 0.42, 0.35}, 0.4}; }
// With no texture name, renderer() writes only the colour, and the tile value has no effect.
Surface plain(Color c) { return {"", c, 1}; }
} // namespace look

} // namespace morva::housegen
