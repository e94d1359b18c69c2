#pragma once
// Ways to make furniture shapes: turned on a lathe, extruded from an
// outline, a box with rounded or bevelled edges. Each shape is then fitted
// into the unit cube (-0.5..0.5 on every axis), so the house generator places
// it where a box of the same extents would stand.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace morva::propgen {

// A profile point of a turned shape: radius at height y.
struct Turn {
    float r, y;
};
// Turned about y through `segments` steps; the profile runs bottom to top,
// closed at either end where its radius is above zero.
void lathe(MeshData& m, const std::vector<Turn>& profile, int segments);
// A convex outline in x/z (counter-clockwise seen from above) extruded from
// y0 to y1, its top edge bevelled inward by `bevel`.
void extrude(MeshData& m, const std::vector<Vec2>& outline, float y0, float y1, float bevel);
// A box from mn to mx whose edges are rounded with radius r in `steps` steps
// (cushions, mattresses); one step bevels them (boards and panels).
void roundedBox(MeshData& m, Vec3 mn, Vec3 mx, float r, int steps);
// A round tube through the points with a radius at each, closed at both ends
// (fingers, handles bent along a curve).
void tubeAlong(MeshData& m, const std::vector<Vec3>& points, const std::vector<float>& radii, int segments);
// Moves and scales the shape into the unit cube and computes its bounds.
void fitUnit(MeshData& m);

} // namespace morva::propgen
