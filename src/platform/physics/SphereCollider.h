#pragma once
#include "platform/physics/Collider.h"

namespace morva {

// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    CountedField<float> radius = 0.5f;

    void worldTriangles(std::vector<Vec3>& out) const override;
    bool containsPoint(const Vec3& worldPoint) const override;

protected:
    ShapeKey shapeKey() const override;
    btCollisionShape* createShape(const Vec3& scale) const override;
    float volume(const Vec3& scale) const override;
    bool shapeFieldsCounted() const override { return true; }
};

} // namespace morva
