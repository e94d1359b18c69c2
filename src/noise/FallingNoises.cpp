/*
 * Gives each kind of noisy object its noise row and what becomes of it after it has sounded. row()
 * looks the row up by name, afterwards() runs the timed clean-up, and some classes also react to
 * touches in otherContact(). Each afterwards() here awaits the version of its base class: waits
 * written after that line count from its end, while a sequence started before it runs alongside.
 */
#include "noise/FallingNoises.h"

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace morva {

const NoiseRow& objectFallFloor::row() const { return noiseRow("objectFallFloor"); }
Sequence objectFallFloor::afterwards(MarkerPlaced placed) {
    co_await NoiseSource::afterwards(placed);
    ownColliderOff();
    co_await wait(5);
    settleParent();
}

const NoiseRow& ObjectFallFloorDestroys::row() const { return noiseRow("ObjectFallFloorDestroys"); }
// The parent is settled 3 s after the collider goes off and destroyed 10 s later, 13 s in all.
Sequence ObjectFallFloorDestroys::afterwards(MarkerPlaced placed) {
    co_await NoiseSource::afterwards(placed);
    ownColliderOff();
    co_await wait(3);
    settleParent();
    co_await wait(10);
    // Tested after the waits, as the parent may be unset or already gone by then.
    if (ParentObject) engine().destroy(*ParentObject);
}

const NoiseRow& ObjectFallFloorMultiple::row() const { return noiseRow("ObjectFallFloorMultiple"); }

const NoiseRow& ljusstakeFallFloar::row() const { return noiseRow("ljusstakeFallFloar"); }
Sequence ljusstakeFallFloar::afterwards(MarkerPlaced placed) {
    co_await NoiseSource::afterwards(placed);
    ownColliderOff();
    co_await wait(3);
    // Its body colliders only: a trigger of its own may sit on it too.
    if (!ParentObject) throw MissingReference("the candlestick (ParentObject) is not set");
    if (auto* c = ParentObject->getComponent<CapsuleCollider>()) c->setEnabled(false);
    if (auto* c = ParentObject->getComponent<BoxCollider>()) c->setEnabled(false);
    // With its body colliders off, a body still moved by physics would sink through the floor, so
    // it is made kinematic in the same step.
    if (auto* b = ParentObject->getComponent<RigidBody>()) b->isKinematic = true;
    // A parent named "x" becomes "x(Clone)", so a search for the exact old name no longer finds
    // it.
    ParentObject->setName(ParentObject->name() + "(Clone)");
}

const NoiseRow& HandObjectFalls::row() const { return noiseRow("HandObjectFalls"); }
void HandObjectFalls::start() {
    NoiseSource::start();
    // An object found by name replaces the registered objectResetPos; if there is none, the value
    // already set stays.
    if (GameObject* p = engine().find("ObjectResetPoint")) objectResetPos = p->ref();
}
// Touching something tagged resetfloor puts the parent back at the reset point. Without a parent
// or a reset point nothing happens.
void HandObjectFalls::otherContact(Collider& other) {
    if (other.gameObject().tag() != "resetfloor" || !ParentObject || !objectResetPos) return;
    ParentObject->transform().setPosition(objectResetPos->transform().position());
}

const NoiseRow& noiceObjectFalls::row() const { return noiseRow("noiceObjectFalls"); }
Sequence noiceObjectFalls::afterwards(MarkerPlaced placed) {
    if (auto* b = gameObject().getComponent<RigidBody>()) b->isKinematic = true;
    // Started before the base sequence is awaited, so the 5 s run from here however long that one
    // takes. It destroys this object itself, not ParentObject.
    startSequence(destroy());
    co_await NoiseSource::afterwards(placed);
}
Sequence noiceObjectFalls::destroy() {
    co_await wait(5);
    engine().destroy(gameObject());
}

const NoiseRow& KartongMakeSound::row() const { return noiseRow("KartongMakeSound"); }
Sequence KartongMakeSound::afterwards(MarkerPlaced placed) {
    co_await NoiseSource::afterwards(placed);
    co_await HaveMakedSound();
}
// The flag turns true 2 s after the base sequence has ended, and until then otherContact ignores
// the player.
Sequence KartongMakeSound::HaveMakedSound() {
    co_await wait(2);
    haveMakedSound = true;
}
void KartongMakeSound::otherContact(Collider& other) {
    if (other.gameObject().tag() != "Player" || !haveMakedSound || !ParentObject) return;
    auto* mine = ParentObject->getComponent<Collider>();
    auto* controller = other.gameObject().getComponent<CharacterController>();
    auto* world = engine().findService<PhysicsWorld>();
    // Switches off contact for this pair only: the player can pass through the object, while it
    // still collides with everything else.
    if (mine && controller && world) world->ignoreCollision(*mine, *controller);
}

const NoiseRow& PlanksMakesSound::row() const { return noiseRow("PlanksMakesSound"); }

const NoiseRow& objectSoundAndDestroys::row() const { return noiseRow("objectSoundAndDestroys"); }
Sequence objectSoundAndDestroys::afterwards(MarkerPlaced placed) {
    // Runs beside the inherited sequence, so the 10 s do not wait for the noise handling or the 2
    // s before haveMakedSound is set.
    startSequence(destroyParent());
    co_await KartongMakeSound::afterwards(placed);
}
Sequence objectSoundAndDestroys::destroyParent() {
    co_await wait(10);
    if (ParentObject) engine().destroy(*ParentObject);
}

// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(objectFallFloor, NoiseSource)
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(ObjectFallFloorDestroys, NoiseSource)
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(ObjectFallFloorMultiple, objectFallFloor)
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(ljusstakeFallFloar, NoiseSource)
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(HandObjectFalls, NoiseSource, MORVA_FIELD(objectResetPos))
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(noiceObjectFalls, NoiseSource)
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(KartongMakeSound, NoiseSource, MORVA_FIELD(haveMakedSound))
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(PlanksMakesSound, KartongMakeSound)
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(objectSoundAndDestroys, KartongMakeSound)
// clang-format on
// clang-format on

} // namespace morva
