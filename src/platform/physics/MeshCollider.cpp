/*
 * Turns vertices and indices into a Bullet shape: a hull of the points when convex, a static
 * triangle tree otherwise. The fields can be written directly as well as through setMesh, so code
 * that reads triangles checks the indices again and skips those that point outside the vertices.
 * The shape key tells when a built shape no longer matches the mesh.
 */
#include "platform/physics/MeshCollider.h"

#include <stdexcept>

#include <btBulletCollisionCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/ShapeMath.h"

namespace morva {

namespace {

// A triangle-mesh shape that owns its triangles.
struct OwnedMeshShape : btBvhTriangleMeshShape {
    // The base is initialised before the member, so m.get() is read while m still owns the
    // triangles; moving the pointer afterwards does not change their address, which the base
    // keeps.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : btBvhTriangleMeshShape(m.get(), true), mesh(std::move(m)) {}
    std::unique_ptr<btTriangleMesh> mesh;
};

} // namespace

bool MeshCollider::validIndices() const {
    if (indices.size() % 3 != 0) return false;
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    return true;
}

void MeshCollider::setMesh(std::vector<Vec3> v, std::vector<int> i) {
    // Both checks run on the arguments before any member is touched, which is what leaves the old
    // mesh whole when one of them throws.
    if (i.size() % 3 != 0) throw std::invalid_argument("mesh indices must come in threes");
    for (int x : i)
        if (x < 0 || static_cast<size_t>(x) >= v.size())
            throw std::invalid_argument("mesh index " + std::to_string(x) + " is outside the " +
                                        std::to_string(v.size()) + " vertices");
    vertices = std::move(v);
    indices = std::move(i);
    ++revision_;
}

void MeshCollider::worldTriangles(std::vector<Vec3>& out) const {
    const Transform& t = transform();
    // Rounds down to whole triangles: 8 indices give 6, and the last two are ignored.
    const size_t n = indices.size() / 3 * 3;
    for (size_t k = 0; k < n; k += 3) {
        const int a = indices[k], b = indices[k + 1], c = indices[k + 2];
        const int count = static_cast<int>(vertices.size());
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // The centre is added in local space, before the transform, so it is scaled and turned
        // with the object. createShape leaves it out because the placement of the shape accounts
        // for it.
        out.push_back(t.transformPoint(vertices[a] + center.get()));
        out.push_back(t.transformPoint(vertices[b] + center.get()));
        out.push_back(t.transformPoint(vertices[c] + center.get()));
    }
}

ShapeKey MeshCollider::shapeKey() const {
    // Whole meshes are not compared every step: setMesh bumps the revision,
    // and a change of size or of the end vertices is noticed too.
    ShapeKey key{static_cast<float>(revision_), static_cast<float>(vertices.size()), static_cast<float>(indices.size()),
                 convex ? 1.0f : 0.0f};
    // A mesh with one vertex pushes it twice, and an empty one pushes nothing, as front() and
    // back() need an element.
    if (!vertices.empty())
        for (const Vec3& v : {vertices.front(), vertices.back()})
            for (float f : {v.x, v.y, v.z}) key.push(f);
    return key;
}

btCollisionShape* MeshCollider::createShape(const Vec3& scale) const {
    if (!validIndices())
        engine().reportFailure(this, "MeshCollider",
                               "indices must come in threes and point at vertices; bad triangles skipped");
    if (convex) {
        if (vertices.empty()) return new btEmptyShape();
        auto* hull = new btConvexHullShape();
        for (const Vec3& v : vertices) {
            const Vec3 p = v * scale;
            // Passing false puts off the bounding box, which would otherwise be worked out again
            // for each point; recalcLocalAabb below does it once.
            hull->addPoint(btVector3(p.x, p.y, p.z), false);
        }
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    const int count = static_cast<int>(vertices.size());
    // Written as k + 2 < size because size() is unsigned: size() - 2 would wrap round to a huge
    // number for an empty list.
    for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        const int a = indices[k], b = indices[k + 1], c = indices[k + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        const Vec3 pa = vertices[a] * scale, pb = vertices[b] * scale, pc = vertices[c] * scale;
        mesh->addTriangle(btVector3(pa.x, pa.y, pa.z), btVector3(pb.x, pb.y, pb.z), btVector3(pc.x, pc.y, pc.z));
    }
    // Every triangle may have been skipped, and there is then nothing to build a tree over.
    if (mesh->getNumTriangles() == 0) return new btEmptyShape();
    return new OwnedMeshShape(std::move(mesh));
}

// The volume of the box around the scaled vertices, not of the mesh itself: a unit cube at scale
// (2, 1, 1) gives 2. A flat mesh gives 0, which rebuildBody raises to a tiny weight.
float MeshCollider::volume(const Vec3& scale) const {
    if (vertices.empty()) return 0;
    Vec3 lo = vertices.front() * scale, hi = lo;
    for (const Vec3& v : vertices) {
        lo = glm::min(lo, v * scale);
        hi = glm::max(hi, v * scale);
    }
    const Vec3 d = glm::abs(hi - lo);
    return d.x * d.y * d.z;
}

// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(MeshCollider, Collider, MORVA_FIELD(vertices) MORVA_FIELD(indices) MORVA_FIELD(convex))
// clang-format on
// clang-format on

} // namespace morva
