/*
 * Pushes the body away from the player once, when it starts.
 */
#include "enemy/adForceToBody.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/RigidBody.h"

namespace morva {

void adForceToBody::start() {
    if (GameObject* p = engine().find("Player")) player = p->ref();
    if (!player) return;
    // The offset is not normalised, so the force grows with distance: 2 units give 1000, 4 give
    // 2000.
    component<RigidBody>().addForce((transform().position() - player->transform().position()) * 500.0f);
}

// clang-format off
MORVA_REGISTER(adForceToBody, MORVA_FIELD(player) MORVA_FIELD(morvaShoot))
// clang-format on

} // namespace morva
