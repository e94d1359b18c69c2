/*
 * Works out world placement through the parent chain and caches the world matrix and rotation
 * under the world stamp. The local setters store a changed value and call markMoved, which takes a
 * new stamp and pushes it down the subtree, so caches there go stale by comparison alone. The
 * world setters convert into the parent's space and end in the local setters.
 */
#include "platform/core/Transform.h"

#include <atomic>
#include <cstring>

#include "platform/core/GameObject.h"

namespace morva {

namespace {

std::atomic<uint64_t> gLastStamp{0};

// Compares bits, not values: 0 and -0 count as different, while a NaN written again with the same
// bits counts as unchanged.
template <class T> bool sameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

void Transform::markMoved() {
    const uint64_t stamp = ++gLastStamp;
    localStamp_ = stamp;
    stampWorld(stamp);
}

void Transform::stampWorld(uint64_t stamp) {
    worldStamp_ = stamp;
    for (GameObject* c : owner_.children()) c->transform().stampWorld(stamp);
}

void Transform::setLocalPosition(const Vec3& p) {
    if (sameBits(p, localPosition_)) return;
    localPosition_ = p;
    markMoved();
}

void Transform::setLocalRotation(const Quat& q) {
    if (sameBits(q, localRotation_)) return;
    localRotation_ = q;
    markMoved();
}

void Transform::setLocalScale(const Vec3& s) {
    if (sameBits(s, localScale_)) return;
    localScale_ = s;
    markMoved();
}

bool Transform::changedSince(uint64_t stamp, const GameObject* stop) const {
    if (worldStamp_ <= stamp) return false; // nothing on the chain changed at all
    // With stamp 7, a parent below stop whose local stamp is 9 gives true. If only stop itself
    // moved at 9, the world stamp passes the test above but the walk ends before reaching it,
    // giving false.
    for (const GameObject* g = &owner_; g && g != stop; g = g->parent())
        if (g->transform().localStamp_ > stamp) return true;
    return false;
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::localMatrix() const {
    // A point is scaled first, then rotated, then moved: with scale 2, no rotation and position
    // (1, 0, 0), the point (1, 0, 0) becomes (3, 0, 0).
    Mat4 m = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorld() const {
    // A transform that was never stamped holds 0, which differs from kNotWorkedOut, so its first
    // call still computes.
    if (matrixAt_ != worldStamp_) {
        const Transform* p = parent();
        world_ = p ? p->localToWorld() * localMatrix() : localMatrix();
        matrixAt_ = worldStamp_;
    }
    return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vec3& pos) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(pos) : pos);
}

Quat Transform::rotation() const {
    if (rotationAt_ != worldStamp_) {
        const Transform* p = parent();
        worldRotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
        rotationAt_ = worldStamp_;
    }
    return worldRotation_;
}

void Transform::setRotation(const Quat& q) {
    const Transform* p = parent();
    setLocalRotation(p ? glm::normalize(glm::inverse(p->rotation()) * q) : glm::normalize(q));
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplies the scales per axis and leaves rotations out: (2, 1, 1) over (3, 1, 1) gives (6,
    // 1, 1) however the child is turned.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 d = target - position();
    // The squared length is tested, so a target within about 1e-6 units gives no usable direction
    // and the rotation stays as it is.
    if (glm::dot(d, d) < 1e-12f) return;
    setRotation(lookRotation(d, worldUp));
}

void Transform::rotate(const Vec3& eulerDegrees) {
    // Normalising keeps rounding from building up over repeated small turns.
    setLocalRotation(glm::normalize(localRotation_ * quatFromEuler(eulerDegrees)));
}

Vec3 Transform::transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
Vec3 Transform::inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }

} // namespace morva
