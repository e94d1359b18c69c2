// Morva at doors and on floors: her door ray and floor ray, cast every step.
#include <algorithm>
#include <cmath>

#include "enemy/EnemyAIMorva.h"
#include "enemy/MorvaDifficulty.h"
#include "enemy/MorvaFootstep.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SettingsStore.h"

namespace morva {

namespace {
constexpr float kDoorReach = 3, kFloorReach = 5;
// Seconds on seeClosedDoorTimer, which doorRayStep adds to while she faces a door.
constexpr float kOpenAfter = 2, kRattleUntil = 2, kUnlockAfter = 4, kGiveUpAfter = 10;
constexpr float kStairsReach = 4.5f, kFloorReachToGrab = 4;

constexpr int kWaypointDraws = 16;
constexpr float kDoorwayReach = 1.5f; // from where her ray meets the leaf

// Whether a path goes through the door: across the leaf's plane, in its doorway.
bool passesThrough(const NavMeshPath& path, const Vec3& leaf, const Vec3& normal, float reach) {
    // Only the horizontal part of the normal counts. A surface facing straight up or down has
    // none, and normalising a zero vector would fail, so it is no doorway.
    const Vec3 flat(normal.x, 0, normal.z);
    if (glm::length(flat) < 1e-3f) return false;
    const Vec3 n = glm::normalize(flat);
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const Vec3 a = path.corners[i - 1], b = path.corners[i];
        // Signed distances of both corners from the door's plane; a segment crosses it only when
        // the signs differ. That also keeps sa - sb from being zero in the division below.
        const float sa = glm::dot(a - leaf, n), sb = glm::dot(b - leaf, n);
        if ((sa > 0) == (sb > 0)) continue;
        // The crossing point: with sa 2 and sb -1 the factor is 2 / 3, so x lies two thirds of the
        // way from a to b.
        const Vec3 x = a + (b - a) * (sa / (sa - sb));
        // The height limit keeps a crossing on another storey from counting; the reach is measured
        // on the ground plane alone.
        if (std::abs(x.y - leaf.y) < 3 && glm::length(Vec3(x.x - leaf.x, 0, x.z - leaf.z)) < reach) return true;
    }
    return false;
}

void playOn(GameObject& door, const char* clip) {
    if (auto* a = door.getComponent<Animation>()) a->play(clip);
}
} // namespace

// Stops her at a door unless she has the player in sight; with the teddy or
// the car running she only looks idle and keeps her pace.
void EnemyAIMorva::holdAtDoor() {
    if (seePlayer) return;
    if (!playerHaveTeddy && !playerStartCar) setNavSpeed(0);
    else crossFade("idle");
}

void EnemyAIMorva::resumeAfterDoor() {
    // Following her prey she takes the difficulty's speeds back, otherwise the patrol ones; the
    // walking speed and the clip speed change together so that her feet match her pace.
    const bool follow = morvaIsFollow;
    setNavSpeed(follow ? morvasVarSpeed : kPatrolSpeed);
    crossFade(moving() ? "Walk" : "idle");
    setWalkClipSpeed(follow ? morvasAnimSpeed : kPatrolClipSpeed);
}

// Having given up on a door she goes elsewhere: a waypoint whose way does not
// lead back through the door her ray meets (a few draws, then any).
void EnemyAIMorva::giveUpOnDoor(bool ignoreLocked) {
    // With ignoreLocked set, doorRayStep skips locked doors from now on, until its ray meets
    // nothing or something untagged. What she heard is dropped too, so that it does not hold her
    // to this door.
    morvaSeeLockedDoor = false;
    stopSeeLockedDoor = ignoreLocked;
    morvaHearPlayer = morvaHearObject = false;
    seeClosedDoorTimer = 0;
    const Transform& ray = doorRay->transform();
    const auto door = engine().service<PhysicsWorld>().raycast(ray.position(), ray.forward(), kDoorReach);
    for (int tries = 0; tries < kWaypointDraws; ++tries) {
        drawWaypoint();
        // Two neighbouring values of number share a waypoint: 3 and 4 both give 2.
        const ObjectRef next = waypoint((static_cast<int>(number) + 1) / 2);
        NavMeshPath way;
        // With no door in reach, no waypoint or no path there is nothing to compare, so the draw
        // stands. If all sixteen draws lead through the door, the last one is kept.
        if (!door || !next || !navComponent->calculatePath(next->transform().position(), way)) break;
        if (!passesThrough(way, door->point, door->normal, kDoorwayReach)) break;
    }
    trace_.cause("gave up on a locked door");
    newNav();
}

void EnemyAIMorva::doorRayStep(float dt) {
    if (!doorRay || engine().settings().get("DiffData") == kMorvaPractice) return;
    const Transform& ray = doorRay->transform();
    const auto hit = engine().service<PhysicsWorld>().raycast(ray.position(), ray.forward(), kDoorReach);
    if (!hit) {
        // A clear view ends the encounter: with stopSeeLockedDoor lowered, the next locked door is
        // tried again. This comes before the incapacitated check, so the flags are cleared even
        // while she is knocked out.
        morvaSeeDoor = morvaSeeLockedDoor = stopSeeLockedDoor = false;
        if (!incapacitated() && moving()) crossFade("Walk");
        return;
    }
    if (incapacitated()) return;
    GameObject& door = *hit->gameObject;
    const std::string& tag = door.tag();
    const bool closed = tag == "innerdoorClosed", small = tag == "smalldoorClosed";
    if (closed || small) {
        morvaSeeDoor = true;
        holdAtDoor();
        seeClosedDoorTimer += dt;
        if (!moving()) crossFade("idle");
        // The pause is two seconds of facing the door. Clearing the timer after opening gives the
        // next door its full wait.
        if (seeClosedDoorTimer >= kOpenAfter) {
            countDoorOpening();
            playOn(door, closed ? "InnerdoorOpen_d2" : "SmallDoorOpen_d1");
            resumeAfterDoor();
            seeClosedDoorTimer = 0;
        }
    } else if (tag == "innerdoorLocked" || tag == "steeldoorLocked") {
        // Set when she gave up on a locked door; without this return she would stop and wait at it
        // again while still turning away.
        if (stopSeeLockedDoor) return;
        seeClosedDoorTimer += dt;
        morvaSeeLockedDoor = true;
        holdAtDoor();
        if (!moving()) {
            crossFade("idle");
            setNavSpeed(0);
        }
        // Played on each step of the first two seconds, so the handle keeps rattling.
        if (seeClosedDoorTimer <= kRattleUntil) playOn(door, "InnerdoorLocked_d2");
        // An innerdoorLocked opens at four seconds and its timer returns to 0, so it does not
        // reach the ten-second limit below. A steeldoorLocked stays shut: holdAtDoor may stop her
        // each step, but this gives her speed back in the same step until she gives up at ten.
        if (seeClosedDoorTimer >= kUnlockAfter) {
            if (tag == "innerdoorLocked") {
                countDoorOpening();
                playOn(door, "InnerdoorOpen_d2");
                // A fresh wait for the next door: time spent here must not count there.
                seeClosedDoorTimer = 0;
            }
            resumeAfterDoor();
        }
        if (seeClosedDoorTimer >= kGiveUpAfter && morvaSeeLockedDoor) giveUpOnDoor(true);
    } else if (tag == "bastudoorLocked") {
        if (stopSeeLockedDoor) return;
        seeClosedDoorTimer += dt;
        morvaSeeLockedDoor = true;
        if (!seePlayer) {
            crossFade("idle");
            setNavSpeed(0);
        }
        if (!moving()) crossFade("idle");
        if (seeClosedDoorTimer >= kUnlockAfter) resumeAfterDoor();
        // Passing false leaves stopSeeLockedDoor down, so if she meets this door again she goes
        // through the whole wait once more, from 0.
        if (seeClosedDoorTimer >= kGiveUpAfter && morvaSeeLockedDoor) giveUpOnDoor(false);
    } else if (tag == "garde1Closed") {
        morvaSeeDoor = true;
        // Wardrobes of this tag concern her only during a chase; on patrol she neither waits nor
        // opens them.
        if (!morvaIsFollow) return;
        if (!seePlayer) {
            // Out of sight and hiding, the player is taken to be inside: she stops, and after two
            // seconds opens the door. If he is not hiding, only seePlayerTimer is raised.
            if (playerHiding) {
                setNavSpeed(0);
                seeClosedDoorTimer += dt;
                if (!moving()) crossFade("idle");
                if (seeClosedDoorTimer >= kOpenAfter) {
                    countDoorOpening();
                    playOn(door, "Garde1Open_d1");
                    resumeAfterDoor();
                    seeClosedDoorTimer = 0;
                }
            }
            seePlayerTimer = true;
        } else {
            // Seeing the player again cancels the count towards losing him.
            timerSee = 0;
            seePlayerTimer = false;
            safeTimer = 0;
        }
    } else if (tag == "Untagged") {
        morvaSeeDoor = morvaSeeLockedDoor = stopSeeLockedDoor = false;
        if (moving()) crossFade("Walk");
    }
}

void EnemyAIMorva::floorRayStep() {
    if (!checkGround) return;
    const auto hit =
        engine().service<PhysicsWorld>().raycast(checkGround->transform().position(), Vec3(0, -1, 0), kFloorReach);
    if (!hit) return;
    const GameObject& floor = *hit->gameObject;
    auto* steps = animationHolder ? animationHolder->getComponent<MorvaFootstep>() : nullptr;
    if (floor.name() == "StairColliderC") {
        // The grab distance is written only when the kind of floor changes, with seeStairs
        // remembering the last one, so it is not set again on each step.
        if (!seeStairs) {
            attackDistance = kStairsReach;
            seeStairs = true;
        }
    } else if (floor.name() == "Golv" && seeStairs) {
        attackDistance = kFloorReachToGrab;
        seeStairs = false;
        if (steps) steps->walkGrus = false;
    }
    // The stairs and the grab distance are handled first because they do not need the footstep
    // component. A floor with neither tag leaves the sound as it was.
    if (!steps) return;
    if (floor.tag() == "grus") steps->walkGrus = true;
    else if (floor.tag() == "golv") steps->walkGrus = false;
}

} // namespace morva
