#pragma once
#include "platform/physics/Collider.h"

namespace morva {

// A triangle mesh in the object's local space: vertices and, three per
// triangle, indices into them. It is static geometry (it never joins a moving
// rigid body) unless `convex` is set, in which case the convex hull of the
// vertices is used and the indices are not needed.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    bool convex = false;

    // For generated geometry: replaces the mesh. Bad indices are rejected
    // with std::invalid_argument and leave the mesh as it was.
    void setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    size_t triangleCount() const { return indices.size() / 3; }

    void worldTriangles(std::vector<Vec3>& out) const override;

protected:
    ShapeKey shapeKey() const override;
    btCollisionShape* createShape(const Vec3& scale) const override;
    float volume(const Vec3& scale) const override;
    bool canBeDynamic() const override { return convex; }

private:
    bool validIndices() const;
    uint64_t revision_ = 0; // bumped by setMesh so the shape is rebuilt
};

} // namespace morva
