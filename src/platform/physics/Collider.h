#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/CountedField.h"

class btCollisionShape;

namespace morva {

class RigidBody;
class PhysicsWorld;
namespace detail {
struct PhysObject;
}

// The few numbers that define a collider's shape besides its scale (sizes, a
// mesh's revision). Every collider's is compared every step, so it lives in
// place, without an allocation, and compares bit for bit.
class ShapeKey {
public:
    static constexpr size_t kCapacity = 10;
    ShapeKey() = default;
    template <class... F>
    requires(sizeof...(F) <= kCapacity) ShapeKey(F... values) : v_{static_cast<float>(values)...}, n_(sizeof...(F)) {}
    void push(float v) {
        if (n_ < kCapacity) v_[n_++] = v;
    }
    size_t size() const { return n_; }
    const float* begin() const { return v_.data(); }
    const float* end() const { return v_.data() + n_; }
    bool operator==(const ShapeKey& o) const {
        return n_ == o.n_ && std::memcmp(v_.data(), o.v_.data(), sizeof v_) == 0;
    }

private:
    std::array<float, kCapacity> v_{}; // unused entries stay zero
    size_t n_ = 0;
};

// Base of every collider. Its layer is its object's layer. The navigation
// service reads static colliders' triangles to build the walkable area.
//
// A collider follows its object's world transform and lossy scale; changes
// to its fields (size, radius, center, isTrigger) take effect at the next
// physics step. A disabled collider, or one on an inactive object, is not in
// the world at all. The fields count their writes, so that a step looks at
// still colliders' fields only after one was written; they are written
// whole (`center = v`; `center.y = h` does not compile).
class Collider : public Component {
public:
    ~Collider() override;

    CountedField<bool> isTrigger = false;
    CountedField<Vec3> center = Vec3(0, 0, 0); // offset in the object's local space

    // Appends this collider's surface as world-space triangles (3 vertices each),
    // wound counter-clockwise seen from outside.
    virtual void worldTriangles(std::vector<Vec3>& out) const = 0;
    // The rigid body this collider belongs to (on its object or a parent), or nullptr.
    RigidBody* attachedRigidBody() const;

    int layer() const { return gameObject().layer(); }
    // World position of the collider's center.
    Vec3 worldCenter() const { return transform().transformPoint(center); }
    // Whether the collider is currently part of a physics world.
    bool inWorld() const { return phys_ != nullptr; }
    // Whether a world point lies inside the collider (rays starting inside
    // a collider do not hit it). Triangle meshes have no inside.
    virtual bool containsPoint(const Vec3& /*worldPoint*/) const { return false; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    friend class PhysicsWorld;
    friend struct detail::PhysObject;
    // Parameters that define the collision shape (besides the lossy scale);
    // a change rebuilds the shape.
    virtual ShapeKey shapeKey() const = 0;
    // A new Bullet shape for the given absolute lossy scale (center not applied).
    virtual btCollisionShape* createShape(const Vec3& scale) const = 0;
    // Rough volume, to weigh the centre of mass of a body with several colliders.
    virtual float volume(const Vec3& scale) const = 0;
    // May this collider be part of a moving body? (a triangle mesh may not)
    virtual bool canBeDynamic() const { return true; }
    // Are all the fields its shape key reads counted fields? Then a step
    // that saw no counted write needs no look at them.
    virtual bool shapeFieldsCounted() const { return false; }

private:
    detail::PhysObject* phys_ = nullptr; // standalone object or the body's
    int childIndex_ = -1;                // index in the body's compound, -1 when standalone
    uint64_t serial_ = 0;                // registration order, for deterministic reports
};

} // namespace morva
