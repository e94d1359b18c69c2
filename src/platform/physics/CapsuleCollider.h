#pragma once
#include "platform/physics/Collider.h"

namespace morva {

// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z); height is
// the whole length including both caps.
class CapsuleCollider : public Collider {
public:
    CountedField<float> radius = 0.5f;
    CountedField<float> height = 2.0f;
    CountedField<int> direction = 1;

    void worldTriangles(std::vector<Vec3>& out) const override;
    bool containsPoint(const Vec3& worldPoint) const override;

protected:
    ShapeKey shapeKey() const override;
    btCollisionShape* createShape(const Vec3& scale) const override;
    float volume(const Vec3& scale) const override;
    bool shapeFieldsCounted() const override { return true; }
};

} // namespace morva
