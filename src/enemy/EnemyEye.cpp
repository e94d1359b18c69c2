/*
 * Tests, frame by frame, whether the player's view point can be seen from the eye, and passes the
 * result to EnemyAIMorva through seePlayer. The order of the tests matters: the line between the
 * two points comes first, then the squared distance, then the camera's view. A blocked line or a
 * point outside the view clears seePlayer, while the other unsuccessful outcomes leave it as it
 * was. Each outcome is also kept in look_, from which lastCheck builds its text without looking
 * again.
 */
#include "enemy/EnemyEye.h"

#include <cmath>
#include <cstdio>

#include "enemy/EnemyAIMorva.h"
#include "enemy/MorvaDifficulty.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/store/SettingsStore.h"
#include "player/playerCrawl.h"

namespace morva {

void EnemyEye::start() {
    // Flips every bit, so 1024 (bit 10 alone) becomes a mask of all layers but that one. A second
    // run would flip it back.
    layerMask = ~layerMask;
    seeRange = engine().settings().get("DiffData") == kMorvaHard ? 250 : 200;
    cam = CompRef<Camera>(&component<Camera>());
}

void EnemyEye::update() {
    const Vec3 eye = myTransform->transform().position();
    const Vec3 at = target->transform().position();
    const Vec3 viewport = cam->worldToViewportPoint(at);
    const Vec3 d = at - eye;
    const float squared = glm::dot(d, d);
    lookDistance_ = std::sqrt(squared);

    auto& her = morva->requireComponent<EnemyAIMorva>();
    const bool crouching = playerCrouch->requireComponent<playerCrawl>().PlayerHukarSig;
    // A result of zero or less keeps the range already in force, at first the one set in start().
    if (const float range = morvaSeeRange(engine().settings().get("DiffData"), crouching, her.playerHiding); range > 0)
        seeRange = range;

    const auto hit = engine().service<PhysicsWorld>().linecast(eye, at, layerMask);
    if (!hit) {
        look_ = Look::Clear;
        return;
    }
    if (!partOfTarget(*hit->gameObject)) {
        look_ = Look::Blocked;
        blocker_ = ObjectRef(hit->gameObject);
        her.seePlayer = false;
        return;
    }
    if (!(squared < seeRange)) {
        look_ = Look::OutOfRange;
        return;
    }
    // x and y inside 0 to 1 are not enough: a point behind the camera can project there too, so z
    // must be positive.
    const bool inView = viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1 && viewport.z > 0;
    if (!inView) {
        look_ = Look::OutOfView;
        her.seePlayer = false;
    } else if (her.playerInPrison || her.playerInHole) {
        look_ = Look::Unseen;
    } else {
        look_ = Look::Seen;
        her.seePlayer = true;
    }
}

// The sight point rides on the player's body (the view inside its capsule):
// a hit on the body it hangs under is a hit on the player.
bool EnemyEye::partOfTarget(const GameObject& hit) const {
    if (hit.name() == target->name()) return true;
    // Climbs from the target through its parents. A hit on one of them counts only if that object
    // is tagged "Player"; a hit on a sibling or any other object blocks the view.
    for (const GameObject* o = target->parent(); o; o = o->parent())
        if (o == &hit) return hit.tag() == "Player";
    return false;
}

std::string EnemyEye::lastCheck() const {
    char s[160];
    // seeRange is squared, so its root is what compares with lookDistance_: 200 is shown as 14.1.
    const float range = std::sqrt(seeRange);
    switch (look_) {
        case Look::None: return "not looked yet";
        case Look::Clear: return "nothing on the line to the player";
        case Look::Seen: std::snprintf(s, sizeof s, "in view at %.1f of %.1f", lookDistance_, range); return s;
        case Look::Unseen: return "in view but in a hole or the prison";
        case Look::OutOfRange: std::snprintf(s, sizeof s, "out of range, %.1f of %.1f", lookDistance_, range); return s;
        case Look::OutOfView: return "outside the view cone";
        case Look::Blocked: return "blocked by " + (blocker_ ? blocker_->name() : std::string("something gone"));
    }
    return "";
}

// clang-format off
// clang-format off
MORVA_REGISTER(EnemyEye, MORVA_FIELD(layerMask) MORVA_FIELD(myTransform) MORVA_FIELD(target) MORVA_FIELD(cam)
                             MORVA_FIELD(morva) MORVA_FIELD(seeRange) MORVA_FIELD(playerCrouch))
// clang-format on
// clang-format on

} // namespace morva
