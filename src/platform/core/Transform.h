#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace morva {

class GameObject;

// Local placement of an object relative to its parent, with world-space
// accessors computed through the parent chain.
//
// Every change is stamped, so that whoever mirrors a placement (the physics
// world, the walkable area) can tell a still object by one comparison instead
// of recomputing its chain: the world stamp moves when the object, any of its
// ancestors or its place in the tree changes; the local stamp only when the
// object itself does. Stamps come from one counter that only grows. The
// transform itself keeps its world matrix and rotation by the same stamp.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    // Writing the value already held changes nothing, not even the stamps.
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);

    uint64_t worldStamp() const { return worldStamp_; }
    uint64_t localStamp() const { return localStamp_; }
    // Has this transform or an ancestor below stop (not stop itself) changed after the stamp?
    bool changedSince(uint64_t stamp, const GameObject* stop = nullptr) const;
    // The placement in the tree changed (a new parent): stamps this object and its descendants.
    void markMoved();

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& d) { setRotation(quatFromEuler(d)); }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& d) { setLocalRotation(quatFromEuler(d)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    void lookAt(const Vec3& target, const Vec3& worldUp = kUp);
    void translate(const Vec3& d) { setPosition(position() + d); }
    void rotate(const Vec3& eulerDegrees); // about local axes

    Mat4 localMatrix() const;
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

private:
    void stampWorld(uint64_t stamp);

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    uint64_t localStamp_ = 0;
    uint64_t worldStamp_ = 0;
    // The world matrix and rotation as last worked out, good while the world
    // stamp is the one they were worked out at: most objects never move, and
    // many calls a frame ask where they are.
    static constexpr uint64_t kNotWorkedOut = ~uint64_t{0};
    mutable uint64_t matrixAt_ = kNotWorkedOut;
    mutable uint64_t rotationAt_ = kNotWorkedOut;
    mutable Mat4 world_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
};

} // namespace morva
