/*
 * Three independent reactions to contact that do not alert Morva: the player's touch frees a
 * kinematic body, a character controller's hits push loose bodies, and a catch floor moves the
 * player back and swaps two background sounds.
 */
#include "noise/QuietPhysics.h"

#include "audio/backgroundSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace morva {

void disableKinematic::onTriggerEnter(Collider& other) {
    if (done || other.gameObject().tag() != "Player") return;
    // Set whether or not a body or clip exists, so later contacts change nothing, even if the body
    // is made kinematic again.
    done = true;
    if (auto* b = gameObject().getComponent<RigidBody>()) b->isKinematic = false;
    if (auto* s = gameObject().getComponent<AudioSource>(); s && !sound.empty()) s->playOneShot(sound, 1);
}

void pushRigidbody::lateUpdate() {
    auto* controller = gameObject().getComponent<CharacterController>();
    if (!controller) return;
    for (const ControllerHit& hit : controller->lastHits()) {
        RigidBody* body = hit.rigidBody;
        // Not what it stands on, nor anything fixed.
        if (!body || body->isKinematic || hit.moveDirection.y < -0.3f) continue;
        // Overwrites the velocity instead of adding to it, so repeated hits do not build up speed.
        // With pushPower 2, a direction of (0.6, -0.1, 0.8) gives (1.2, 0, 1.6).
        body->setVelocity(Vec3{hit.moveDirection.x, 0, hit.moveDirection.z} * pushPower);
    }
}

void playerResetFloor::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "resetfloor") return;
    // Both references are checked before anything moves; the two sounds below are optional.
    if (!player || !playerResetPos) throw MissingReference("the player or the reset place is not set");
    player->transform().setPosition(playerResetPos->transform().position());
    if (Sound1) Sound1->requireComponent<backgroundSound>().fadeDown = true;
    if (Sound2) Sound2->requireComponent<backgroundSound>().fadeUp = true;
}

// clang-format off
// clang-format off
MORVA_REGISTER(playerResetFloor, MORVA_FIELD(player) MORVA_FIELD(playerResetPos) MORVA_FIELD(Sound1) MORVA_FIELD(Sound2))
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER(disableKinematic, MORVA_FIELD(sound) MORVA_FIELD(done))
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER(pushRigidbody, MORVA_FIELD(pushPower))
// clang-format on
// clang-format on

} // namespace morva
