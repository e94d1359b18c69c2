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
inline double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A floor-plan rectangle: x from x0 to x1 (east), z from z0 to z1 (north).
struct Rect {
    double x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    double width() const { return x1 - x0; }
    double depth() const { return z1 - z0; }
    double cx() const { return (x0 + x1) * 0.5; }
    double cz() const { return (z0 + z1) * 0.5; }
    bool empty() const { return x1 - x0 < 1e-6 || z1 - z0 < 1e-6; }
    bool overlaps(const Rect& o) const { return x0 < o.x1 - 1e-6 && o.x0 < x1 - 1e-6 && z0 < o.z1 - 1e-6 && o.z0 < z1 - 1e-6; }
    bool containsPoint(double x, double z) const { return x > x0 && x < x1 && z > z0 && z < z1; }
    Rect clippedTo(const Rect& o) const;
    Rect grown(double d) const { return {x0 - d, z0 - d, x1 + d, z1 + d}; }
};

// outer minus the holes, as few non-overlapping rectangles (rows merged).
std::vector<Rect> subtract(const Rect& outer, const std::vector<Rect>& holes);

// Triangles for an inline mesh. Quads are wound so that they face `normal`.
// Faces never share vertices, so the renderer's per-vertex normals stay flat.
struct Mesh {
    std::vector<V3> vertices;
    std::vector<int> indices;

    bool empty() const { return indices.empty(); }
    void quad(V3 a, V3 b, V3 c, V3 d, V3 normal);
    void triangle(V3 a, V3 b, V3 c, V3 normal);
    // Axis-aligned faces. dir is +1 or -1 along the fixed axis.
    void faceX(double x, double z0, double z1, double y0, double y1, int dir);
    void faceY(double y, double x0, double x1, double z0, double z1, int dir);
    void faceZ(double z, double x0, double x1, double y0, double y1, int dir);
    // A box from min to max corner; faces in `skip` (bit: -x,+x,-y,+y,-z,+z) left out.
    void box(V3 min, V3 max, unsigned skip = 0);
    void append(const Mesh& other);
};

enum FaceBit : unsigned { kNegX = 1, kPosX = 2, kNegY = 4, kPosY = 8, kNegZ = 16, kPosZ = 32 };

} // namespace morva::housegen
