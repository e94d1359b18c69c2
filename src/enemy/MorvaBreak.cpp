/*
 * Runs the frozen statue from standing to removal: start() launches standStill, which waits,
 * breaks the statue and then launches Destroytimer. Touching a trigger tagged "golv" can break it
 * sooner, and haveBreaked keeps the second call from repeating the crash.
 */
#include "enemy/MorvaBreak.h"

#include "enemy/MorvaComeback.h"
#include "enemy/MorvaDifficulty.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/SettingsStore.h"

namespace morva {

void MorvaBreak::start() {
    if (GameObject* gc = engine().find("GameController")) gameController = gc->ref();
    startSequence(standStill());
}

Sequence MorvaBreak::standStill() {
    // On extreme it breaks after 15 s and is removed at 20 s. An early break does not shorten
    // this, since only this sequence starts Destroytimer.
    co_await wait(engine().settings().get("DiffData") == kMorvaExtreme ? 15 : fadeStartTime);
    startBrake();
    startSequence(Destroytimer());
}

void MorvaBreak::startBrake() {
    if (haveBreaked) return;
    haveBreaked = true;
    if (top)
        if (auto* mesh = top->getComponent<MeshCollider>()) mesh->convex = true;
    // Each piece set is released from kinematic control and detached, so it falls by itself; unset
    // pieces are skipped.
    for (const ObjectRef* part : {&top, &head, &leftArm, &RightArm}) {
        if (!*part) continue;
        if (auto* body = (*part)->getComponent<RigidBody>()) {
            body->isKinematic = false;
            body->wakeUp();
        }
        (*part)->setParent(nullptr);
    }
    if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot(crashLjud, 1);
}

Sequence MorvaBreak::Destroytimer() {
    co_await wait(5);
    startComeback(gameController.get(), false);
    // The detached pieces no longer go with parent, so each is destroyed by itself, if it still
    // exists.
    for (const ObjectRef* part : {&parent, &top, &head, &leftArm, &RightArm})
        if (GameObject* o = part->get()) engine().destroy(*o);
}

void MorvaBreak::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() == "golv") startBrake();
}

// clang-format off
MORVA_REGISTER(MorvaBreak,
    MORVA_FIELD(parent) MORVA_FIELD(gameController) MORVA_FIELD(top) MORVA_FIELD(head) MORVA_FIELD(leftArm)
    MORVA_FIELD(RightArm) MORVA_FIELD(crashLjud) MORVA_FIELD(haveBreaked) MORVA_FIELD(fadeStartTime)
    MORVA_OP(startBrake) MORVA_OP(Destroytimer))
// clang-format on

} // namespace morva
