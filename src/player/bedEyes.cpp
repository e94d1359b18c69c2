#include "player/bedEyes.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "player/CameraFollowExample.h"

namespace morva {

void bedEyes::start() {
    transform().setLocalEulerAngles({0, startYaw(), 0});
    if (GameObject* cam = engine().find(cameraName())) {
        playerStop = cam->ref();
        playerStopscript = CompRef<CameraFollowExample>(cam->getComponent<CameraFollowExample>());
    }
}

// Shown anew for the next hiding: the look is the player's again.
void bedEyes::onEnable() {
    if (playerStopscript) playerStopscript->setEnabled(true);
}

void bedEyes::update() {
    if (!lookAtMorva) return;
    Transform& t = transform();
    const Vec3 toHer = morva->transform().position() - t.position();
    if (glm::length(toHer) > 1e-4f) {
        // Turned toward her by at most speed x frame time, upright.
        const Quat from = t.rotation(), to = lookRotation(glm::normalize(toHer));
        const float angle = 2 * std::acos(std::min(1.0f, std::abs(glm::dot(from, to))));
        const float maxTurn = speed * engine().time().deltaTime;
        t.setRotation(angle <= maxTurn ? to : glm::slerp(from, to, maxTurn / angle));
    }
    if (playerStopscript) playerStopscript->setEnabled(false);
}

// clang-format off
MORVA_REGISTER(bedEyes, MORVA_FIELD(lookAtMorva) MORVA_FIELD(morva) MORVA_FIELD(speed)
    MORVA_FIELD(playerStopscript) MORVA_FIELD(playerStop))
// clang-format on

} // namespace morva
