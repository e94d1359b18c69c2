#pragma once
#include <vector>

namespace morva::housegen {

// Plain doubles: the generator works in metres and rounds when it writes.
struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }

// A floor-plan rectangle: x from x0 to x1 (east), z from z0 to z1 (north).
struct Rect {
    double x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    double width() const { return x1 - x0; }
    double depth() const { return z1 - z0; }
    double cx() const { return (x0 + x1) * 0.5; }
    double cz() const { return (z0 + z1) * 0.5; }
    bool empty() const { return x1 - x0 < 1e-6 || z1 - z0 < 1e-6; }
    bool overlaps(const Rect& o) const {
        return x0 < o.x1 - 1e-6 && o.x0 < x1 - 1e-6 && z0 < o.z1 - 1e-6 && o.z0 < z1 - 1e-6;
    }
    bool containsPoint(double x, double z) const { return x > x0 && x < x1 && z > z0 && z < z1; }
    Rect clippedTo(const Rect& o) const;
};

// outer minus the holes, as few non-overlapping rectangles (rows merged).
std::vector<Rect> subtract(const Rect& outer, const std::vector<Rect>& holes);

} // namespace morva::housegen
