/*
 * Turns a trigger contact into a noise, steered by the table row that the concrete class returns
 * from row(). onTriggerEnter() filters by tag and starts the noise() sequence, which alerts Morva,
 * plays the sound before or after placing the marker, and hands the outcome to the virtual
 * afterwards(). The Morva reference must be set by then, normally by start(), or noise() throws.
 */
#include "noise/NoiseSource.h"

#include "enemy/EnemyAIMorva.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace morva {

// The name must match a row exactly, or this throws. The table is static, so the returned
// reference stays valid while a sequence is suspended.
const NoiseRow& noiseRow(std::string_view member) {
    for (const NoiseRow& r : kNoiseFamily)
        if (r.member == member) return r;
    throw std::logic_error("no noise row for " + std::string(member));
}

void NoiseSource::start() {
    if (GameObject* m = engine().find("MorvaParent")) Morva = m->ref();
}

void NoiseSource::onTriggerEnter(Collider& other) {
    const NoiseRow& r = row();
    const std::string& tag = other.gameObject().tag();
    const bool trigger = tag == r.triggerTags[0] || (!r.triggerTags[1].empty() && tag == r.triggerTags[1]);
    if (!trigger) {
        otherContact(other);
        return;
    }
    if (r.onceOnly && touchGround) return;
    // Set before the sequence starts, so a second contact is turned away while a once-only noise
    // is still running.
    touchGround = true;
    startSequence(noise());
}

Sequence NoiseSource::noise() {
    const NoiseRow& r = row();
    if (!Morva) throw MissingReference("no object named \"MorvaParent\" to alert");
    EnemyAIMorva* ai = Morva->getComponentInChildren<EnemyAIMorva>(true);
    if (!ai) throw MissingReference("\"MorvaParent\" has no EnemyAIMorva");
    alertMorva(*ai, r.alert);
    if (r.sound == SoundMoment::BeforeMarker) sound();
    const MarkerPlaced placed = placeNoiseMarker(engine(), spawnObject, transform(), r.rule);
    if (r.sound == SoundMoment::AfterMarker) sound();
    co_await afterwards(placed);
}

void NoiseSource::sound() { component<AudioSource>().playOneShot(ObjectLjud, 1); }

Sequence NoiseSource::afterwards(MarkerPlaced placed) {
    if (placed.replacedOne && row().delayedCleanUp) co_await cleanUpOldMarker(engine());
}

void NoiseSource::ownColliderOff() {
    if (Collider* c = gameObject().getComponent<Collider>()) c->setEnabled(false);
}

// With its colliders off the piece would drop through the floor, so its body is made kinematic
// too. Each call appends another suffix: "Vas" becomes "Vas(Clone)", then "Vas(Clone)(Clone)".
void NoiseSource::settleParent() {
    if (!ParentObject) throw MissingReference("the falling thing (ParentObject) is not set");
    for (Collider* c : ParentObject->getComponents<Collider>()) c->setEnabled(false);
    if (RigidBody* b = ParentObject->getComponent<RigidBody>()) b->isKinematic = true;
    ParentObject->setName(ParentObject->name() + "(Clone)");
}

// clang-format off
// clang-format off
MORVA_REGISTER_ABSTRACT(NoiseSource, MORVA_FIELD(Morva) MORVA_FIELD(spawnObject) MORVA_FIELD(ParentObject)
                                          MORVA_FIELD(ObjectLjud) MORVA_FIELD(touchGround))
// clang-format on
// clang-format on

} // namespace morva
