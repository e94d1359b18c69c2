#pragma once
#include "platform/physics/Collider.h"

namespace morva {

// An oriented box, size in the object's local units.
class BoxCollider : public Collider {
public:
    CountedField<Vec3> size = Vec3(1, 1, 1);

    void worldTriangles(std::vector<Vec3>& out) const override;
    bool containsPoint(const Vec3& worldPoint) const override;

protected:
    ShapeKey shapeKey() const override;
    btCollisionShape* createShape(const Vec3& scale) const override;
    float volume(const Vec3& scale) const override;
    bool shapeFieldsCounted() const override { return true; }
};

} // namespace morva
