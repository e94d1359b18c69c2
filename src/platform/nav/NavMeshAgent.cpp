/*
 * Moves an agent over a Detour navigation mesh, keeping its place and route in a path corridor.
 * setDestination() records a target and plans at once when it can; otherwise the request stays
 * pending and navStep() plans it. A step makes sure the agent stands on the current mesh, finds
 * the next corners, picks a velocity, moves the corridor and last writes the transform. The
 * corridor, not the transform, holds the true position; lastWritten is compared with the transform
 * to notice moves from outside. ready() comes before planning or stepping, since polygon ids
 * belong to one mesh.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/TiledNavMesh.h"

namespace morva {

namespace {

constexpr int kCorridorPolys = 1024;
constexpr int kCorners = 8;
constexpr float kArriveSlack = 1e-3f;
constexpr float kTeleportDistance = 1e-3f;
// A destination this close to the last one slides the path end instead of planning anew.
constexpr float kRetargetDistance = 1.0f;
// Looking for a shortcut past the next corner is a ray along the mesh: done
// when the corner aimed past changes, and otherwise every few steps, which a
// walker at walking speed cannot outrun.
constexpr int kShortcutSteps = 5;

Vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }
Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

} // namespace

struct NavAgentState {
    dtPathCorridor corridor;
    dtQueryFilter filter;
    int filterMask = kNavAllAreas;
    uint64_t meshSerial = std::numeric_limits<uint64_t>::max();
    uint64_t revision = 0;
    bool onMesh = false;
    bool hasTarget = false; // a destination was asked for
    bool pending = false;   // asked for but not planned yet
    bool hasPath = false;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    Vec3 target{0};   // as asked
    Vec3 planar{0};   // steering velocity, horizontal
    Vec3 velocity{0}; // as moved in the last step
    Vec3 steering{0};
    // Feet position on the mesh that the agent last settled at; kept up even while updatePosition
    // is off.
    Vec3 lastWritten{0};
    Vec3 shortcutCorner{std::numeric_limits<float>::max()}; // the corner last looked past
    int stepsSinceShortcut = 0;

    NavAgentState() {
        corridor.init(kCorridorPolys);
        TiledNavMesh::setupFilter(filter, kNavAllAreas);
    }
};

NavMeshAgent::NavMeshAgent() : s_(std::make_unique<NavAgentState>()) {}
NavMeshAgent::~NavMeshAgent() {
    if (nav_) nav_->removeAgent(*this);
}

// Called on creation and again on enabling, so an agent made before the Navigation service exists
// can still join later. Templates do not join.
void NavMeshAgent::attach() {
    if (nav_ || gameObject().isTemplate()) return;
    if (Navigation* n = engine().findService<Navigation>()) n->addAgent(*this);
}

void NavMeshAgent::onCreated() { attach(); }
void NavMeshAgent::onEnable() {
    attach();
    s_->onMesh = false; // placed again where it now stands
    ready();
}
// The target is kept, so place() marks it pending when the agent is enabled again and the walk
// goes on.
void NavMeshAgent::onDisable() {
    s_->planar = s_->velocity = Vec3(0);
    s_->onMesh = false;
}
void NavMeshAgent::onDestroy() {
    if (nav_) nav_->removeAgent(*this);
}

// Puts the corridor on the mesh polygon nearest to feet. The old route starts elsewhere, so it is
// dropped, while a wanted destination is marked pending to be planned from here. The mesh must
// exist, which ready() has checked.
bool NavMeshAgent::place(const Vec3& feet) {
    TiledNavMesh& m = *nav_->mesh();
    float pt[3];
    const dtPolyRef ref = m.nearestPoly(glm::value_ptr(feet), s_->filter, pt);
    s_->hasPath = false;
    if (!ref) {
        s_->onMesh = false;
        return false;
    }
    s_->corridor.reset(ref, pt);
    s_->onMesh = true;
    s_->lastWritten = toVec(pt);
    s_->steering = s_->lastWritten;
    if (updatePosition) transform().setPosition(s_->lastWritten + Vec3(0, baseOffset, 0));
    if (s_->hasTarget) s_->pending = true;
    return true;
}

// Tells whether the agent can plan and move, repairing what it can: a new mesh or a changed
// areaMask clears onMesh, and place() then finds the polygon afresh. This is how a change to the
// public areaMask takes effect, and through place() it also brings a new plan.
bool NavMeshAgent::ready() {
    if (!nav_ || !nav_->mesh()) {
        s_->onMesh = false;
        s_->hasPath = false;
        return false;
    }
    TiledNavMesh& m = *nav_->mesh();
    if (s_->meshSerial != nav_->meshSerial()) {
        s_->meshSerial = nav_->meshSerial();
        s_->revision = m.revision();
        s_->onMesh = false;
    }
    if (s_->filterMask != areaMask) {
        s_->filterMask = areaMask;
        TiledNavMesh::setupFilter(s_->filter, areaMask);
        s_->onMesh = false;
    }
    if (!s_->onMesh) place(transform().position() - Vec3(0, baseOffset, 0));
    return s_->onMesh;
}

bool NavMeshAgent::plan() {
    // Cleared before any failure, so an unreachable target is not searched for on every step; a
    // new destination, a new placing or a mesh revision asks again.
    s_->pending = false;
    s_->hasPath = false;
    s_->status = NavMeshPathStatus::Invalid;
    TiledNavMesh& m = *nav_->mesh();
    dtNavMeshQuery* q = m.query();
    float end[3];
    const dtPolyRef endRef = m.nearestPoly(glm::value_ptr(s_->target), s_->filter, end);
    const dtPolyRef startRef = s_->corridor.getFirstPoly();
    if (!endRef || !startRef) return false;
    // One less than the corridor's capacity, because setCorridor() needs a path shorter than that.
    dtPolyRef polys[kCorridorPolys - 1];
    bool partial = false;
    const int n =
        m.findCorridor(startRef, endRef, s_->corridor.getPos(), end, s_->filter, polys, kCorridorPolys - 1, partial);
    if (n == 0) return false;
    partial = partial || polys[n - 1] != endRef;
    if (partial) q->closestPointOnPoly(polys[n - 1], end, end, nullptr);
    s_->corridor.setCorridor(end, polys, n);
    s_->stepsSinceShortcut = kShortcutSteps; // look for a shortcut at once
    s_->hasPath = true;
    s_->status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

bool NavMeshAgent::setDestination(const Vec3& target) {
    const bool same = s_->hasTarget && target == s_->target;
    const Vec3 previous = s_->target;
    s_->target = target;
    s_->hasTarget = true;
    if (!ready()) {
        s_->pending = true;
        return false;
    }
    // Repeating the same target each frame costs no new plan, even when the last one failed.
    if (same && !s_->pending) return s_->hasPath;
    if (s_->hasPath && !s_->pending && glm::distance(target, previous) < kRetargetDistance) {
        TiledNavMesh& m = *nav_->mesh();
        // A target less than 1 m from the last one, such as a walking object followed each frame,
        // drags the corridor's end along. If the end stays 5 cm or more away on the ground plane,
        // plan() searches from scratch.
        if (s_->corridor.moveTargetPosition(glm::value_ptr(target), m.query(), &s_->filter) &&
            glm::length(flat(toVec(s_->corridor.getTarget()) - target)) < 0.05f)
            return true;
    }
    s_->pending = true;
    return plan();
}

Vec3 NavMeshAgent::destination() const { return s_->hasPath ? toVec(s_->corridor.getTarget()) : s_->target; }

bool NavMeshAgent::warp(const Vec3& point) {
    if (!ready()) return false;
    TiledNavMesh& m = *nav_->mesh();
    float pt[3];
    const dtPolyRef ref = m.nearestPoly(glm::value_ptr(point), s_->filter, pt);
    // The mesh point is found before the path is dropped, so a warp that fails here leaves the
    // path as it was.
    if (!ref) return false;
    resetPath();
    s_->corridor.reset(ref, pt);
    s_->planar = s_->velocity = Vec3(0);
    s_->lastWritten = s_->steering = toVec(pt);
    if (updatePosition) transform().setPosition(s_->lastWritten + Vec3(0, baseOffset, 0));
    return true;
}

// Does not call ready(), which could move the agent; it needs an agent already placed on the
// current mesh instead.
bool NavMeshAgent::calculatePath(const Vec3& target, NavMeshPath& path) const {
    path.clear();
    if (!nav_ || !nav_->mesh() || !s_->onMesh || s_->meshSerial != nav_->meshSerial()) return false;
    return nav_->mesh()->findPath(toVec(s_->corridor.getPos()), target, path, areaMask) != NavMeshPathStatus::Invalid;
}

void NavMeshAgent::resetPath() {
    s_->hasTarget = s_->pending = s_->hasPath = false;
    s_->status = NavMeshPathStatus::Invalid;
    if (s_->onMesh) s_->corridor.reset(s_->corridor.getFirstPoly(), s_->corridor.getPos());
}

bool NavMeshAgent::hasPath() const { return s_->hasPath; }
bool NavMeshAgent::pathPending() const { return s_->pending; }
NavMeshPathStatus NavMeshAgent::pathStatus() const { return s_->status; }
Vec3 NavMeshAgent::velocity() const { return s_->velocity; }
Vec3 NavMeshAgent::steeringTarget() const { return s_->steering; }
Vec3 NavMeshAgent::nextPosition() const { return s_->onMesh ? toVec(s_->corridor.getPos()) : transform().position(); }
bool NavMeshAgent::isOnNavMesh() const {
    return s_->onMesh && nav_ && nav_->mesh() && s_->meshSerial == nav_->meshSerial();
}

float NavMeshAgent::remainingDistance() const {
    // Infinity keeps a test such as distance < 1 from passing before the path is planned.
    if (s_->pending) return std::numeric_limits<float>::infinity();
    if (!s_->hasPath || !isOnNavMesh()) return 0;
    constexpr int kMax = 256;
    float pts[kMax * 3];
    int n = 0;
    nav_->mesh()->query()->findStraightPath(s_->corridor.getPos(), s_->corridor.getTarget(), s_->corridor.getPath(),
                                            s_->corridor.getPathCount(), pts, nullptr, nullptr, &n, kMax);
    float d = 0;
    Vec3 prev = toVec(s_->corridor.getPos());
    for (int i = 0; i < n; ++i) {
        const Vec3 p = toVec(&pts[i * 3]);
        d += glm::distance(prev, p);
        prev = p;
    }
    return d;
}

void NavMeshAgent::navStep(float dt) {
    // ready() is asked first, so the agent is still placed on a step of zero length; the dt test
    // also guards the division by dt below.
    if (!ready() || dt <= 0) {
        s_->planar = s_->velocity = Vec3(0);
        return;
    }
    NavAgentState& s = *s_;
    TiledNavMesh& m = *nav_->mesh();
    dtNavMeshQuery* q = m.query();

    // Someone else moved the object: carry on from where it now is.
    if (updatePosition) {
        const Vec3 feet = transform().position() - Vec3(0, baseOffset, 0);
        if (glm::distance(feet, s.lastWritten) > kTeleportDistance && !place(feet)) {
            s.planar = s.velocity = Vec3(0);
            return;
        }
    }
    // Tiles were rebuilt under obstacles: ids may have changed, and a door may have opened or shut.
    if (s.revision != m.revision()) {
        s.revision = m.revision();
        // While the polygon underfoot is still valid the agent keeps its place; otherwise it is
        // put down again from the same point. Either way a wanted path is planned anew.
        if (!m.navMesh()->isValidPolyRef(s.corridor.getFirstPoly()) && !place(toVec(s.corridor.getPos()))) {
            s.planar = s.velocity = Vec3(0);
            return;
        }
        if (s.hasTarget) s.pending = true;
    }
    if (s.pending) plan();

    float cv[kCorners * 3];
    unsigned char cf[kCorners];
    dtPolyRef cr[kCorners];
    int n = 0;
    if (s.hasPath) {
        n = s.corridor.findCorners(cv, cf, cr, kCorners, q, &s.filter);
        if (n > 0) {
            const Vec3 past = toVec(&cv[std::min(1, n - 1) * 3]);
            if (++s.stepsSinceShortcut >= kShortcutSteps || past != s.shortcutCorner) {
                s.stepsSinceShortcut = 0;
                s.shortcutCorner = past;
                // The corners only change when the start of the corridor did.
                constexpr int kHead = 32;
                dtPolyRef head[kHead];
                const int before = s.corridor.getPathCount(), kept = std::min(before, kHead);
                std::copy_n(s.corridor.getPath(), kept, head);
                // Looks ahead 30 radii, but no less than 3 m: a radius of 0.35 gives 10.5 m.
                s.corridor.optimizePathVisibility(glm::value_ptr(past), std::max(radius, 0.1f) * 30.0f, q, &s.filter);
                // The count is compared first, so std::equal does not read past a shortened path.
                if (s.corridor.getPathCount() != before || !std::equal(head, head + kept, s.corridor.getPath()))
                    n = s.corridor.findCorners(cv, cf, cr, kCorners, q, &s.filter);
            }
        }
    }
    const Vec3 pos = toVec(s.corridor.getPos());
    // Only the next few corners are fetched. Without the end flag on the last one, the length to
    // it is not the whole way, so braking and arrival must wait. A path with no corners left is
    // taken to mean the agent stands at its end.
    const bool endKnown = s.hasPath && (n == 0 || (cf[n - 1] & DT_STRAIGHTPATH_END));
    auto alongCorners = [&](const Vec3& from) {
        float d = 0;
        Vec3 prev = from;
        for (int i = 0; i < n; ++i) {
            d += glm::distance(prev, toVec(&cv[i * 3]));
            prev = toVec(&cv[i * 3]);
        }
        return d;
    };
    const float stop = std::max(0.0f, stoppingDistance);
    const float remaining = alongCorners(pos);
    const bool arrived = endKnown && remaining <= stop + kArriveSlack;

    Vec3 desired(0);
    if (s.hasPath && !isStopped && !arrived && n > 0) {
        const Vec3 to = flat(toVec(cv) - pos);
        const float len = glm::length(to);
        if (len > 1e-6f) {
            float top = std::max(0.0f, speed);
            // The speed from which the agent can still stop in the distance left, v = sqrt(2ad):
            // at 8 m/s² with 0.25 m to go it is 2 m/s, and from 3.5 m/s braking begins about 0.77
            // m out.
            if (autoBraking && endKnown && acceleration > 0)
                top = std::min(top, std::sqrt(2.0f * acceleration * std::max(0.0f, remaining - stop)));
            desired = to / len * top;
        }
    }
    if (arrived) {
        s.planar = Vec3(0);
    } else if (acceleration > 0) {
        // The velocity moves towards desired by at most acceleration * dt, 0.16 m/s for 8 m/s² and
        // a 0.02 s step. With isStopped set, desired is zero, so the same limit brakes the agent.
        const Vec3 dv = desired - s.planar;
        const float maxDv = acceleration * dt;
        const float l = glm::length(dv);
        s.planar = l <= maxDv ? desired : s.planar + dv / l * maxDv;
    } else {
        s.planar = desired;
    }

    Vec3 step = s.planar * dt;
    const float stepLen = glm::length(step);
    // Cuts the last step to end at the stopping distance: with 0.05 m left, a 0.07 m step is
    // scaled by 0.05 / 0.07.
    if (endKnown && stepLen > 0 && stepLen > remaining - stop) step *= std::max(0.0f, remaining - stop) / stepLen;
    // Held at a blocking box, it keeps facing the way it wants to go, not the
    // way it slides along the box.
    bool blocked = false;
    if (glm::length(step) > 0) {
        const Vec3 free = nav_->blockStep(pos, step, radius, height);
        blocked = free != step;
        step = free;
    }
    if (glm::length(step) > 0) s.corridor.movePosition(glm::value_ptr(pos + step), q, &s.filter);
    const Vec3 now = toVec(s.corridor.getPos());
    // Taken from the distance really covered, since the mesh edge may have shortened or turned the
    // step. Feeding it back into planar keeps speed from building up against a wall.
    s.velocity = (now - pos) / dt;
    s.planar = flat(s.velocity);
    // Tested again after the move, so velocity reads zero on the step that arrives and not one
    // step later.
    if (s.hasPath && endKnown && alongCorners(now) <= stop + kArriveSlack) s.planar = s.velocity = Vec3(0);
    s.steering = n > 0 ? toVec(cv) : now;

    const Vec3 look = glm::length(s.planar) > 1e-3f && !blocked ? s.planar : desired;
    if (updateRotation && angularSpeed > 0 && glm::length(look) > 1e-3f) {
        const Vec3 f = transform().rotation() * kForward;
        const float current = std::atan2(f.x, f.z) * 57.2957795f;
        const float wanted = std::atan2(look.x, look.z) * 57.2957795f;
        const float maxTurn = angularSpeed * dt;
        // At 120 degrees per second and 0.02 s the turn is at most 2.4 degrees. The new rotation
        // is built from yaw alone, so any pitch or roll is lost.
        const float yaw = current + std::clamp(deltaAngle(current, wanted), -maxTurn, maxTurn);
        transform().setRotation(glm::angleAxis(glm::radians(yaw), kUp));
    }
    if (updatePosition) transform().setPosition(now + Vec3(0, baseOffset, 0));
    s.lastWritten = now;
}

// Read-only reflected properties: no setter of the property's type.
template <class T> constexpr void (NavMeshAgent::*kReadOnly)(T) = nullptr;

// clang-format off
// clang-format off
MORVA_REGISTER(NavMeshAgent,
               MORVA_FIELD(speed) MORVA_FIELD(acceleration) MORVA_FIELD(angularSpeed) MORVA_FIELD(stoppingDistance)
                   MORVA_FIELD(radius) MORVA_FIELD(height) MORVA_FIELD(baseOffset) MORVA_FIELD(autoBraking)
                       MORVA_FIELD(updatePosition) MORVA_FIELD(updateRotation) MORVA_FIELD(isStopped)
                           MORVA_FIELD(areaMask)
                               .property("destination", &Self::destination, kReadOnly<Vec3>)
                               .property("velocity", &Self::velocity, kReadOnly<Vec3>)
                               .property("remainingDistance", &Self::remainingDistance, kReadOnly<float>)
                               .property("hasPath", &Self::hasPath, kReadOnly<bool>)
                               .property("pathPending", &Self::pathPending, kReadOnly<bool>)
                               .property("isOnNavMesh", &Self::isOnNavMesh, kReadOnly<bool>)
                                   MORVA_OP(setDestination) MORVA_OP(warp) MORVA_OP(resetPath))
// clang-format on
// clang-format on

} // namespace morva
