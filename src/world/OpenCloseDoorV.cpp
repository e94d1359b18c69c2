/*
 * Watches the clips of a two-leaf door that can also be smashed. While it stands, update() turns a
 * newly playing clip into a change of doorOpen and a resting tag one second later. Once doorHealth
 * reaches 0 the wreck branch runs instead, and the object is destroyed after a delay.
 */
#include "world/OpenCloseDoorV.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "world/DoorLeaf.h"

namespace morva {

namespace {
constexpr float kLeafSettle = 1, kWreckFor = 10;

// The leaves' clips in the order they are watched, and the tag each settles to.
struct LeafMove {
    const char* clip;
    bool opens;
    const char* tag;
};
constexpr LeafMove kLeafMoves[] = {
    {"InnerDoorHOpen", true, "innerdoorHOpen"},
    {"InnerDoorHClose", false, "innerdoorHClosed"},
    {"InnerDoorVOpen", true, "innerdoorVOpen"},
    {"InnerDoorVClose", false, "innerdoorVClosed"},
};
} // namespace

// Overrides any health value the scene had stored.
void OpenCloseDoorV::start() { doorHealth = 100; }

void OpenCloseDoorV::update() {
    auto* anim = gameObject().getComponent<Animation>();
    // Setting doorDead at once keeps this branch from repeating in the frames before the object is
    // gone.
    if (doorHealth <= 0 && !doorDead) {
        doorDead = true;
        if (anim) anim->play("InnerDoorVSmash");
        gameObject().setTag("Untagged");
        if (Collider* c = leafCollider(gameObject())) c->setEnabled(false);
        if (doorStop) doorStop->setActive(false);
        if (!doorDeadLjud.empty())
            engine().service<AudioSystem>().playClipAtPoint(doorDeadLjud, transform().position());
        // The delay of 10 leaves the object in place for the smash clip.
        engine().destroy(gameObject(), kWreckFor);
        return;
    }
    if (!anim || doorDead) return;
    for (const LeafMove& m : kLeafMoves) {
        // Only a clip that would change doorOpen counts. When InnerDoorVOpen starts on a closed
        // door the flag turns true, so the next frame skips that clip though it still plays, and
        // settle() is started once.
        if (m.opens == doorOpen || !anim->isPlaying(m.clip)) continue;
        doorOpen = m.opens;
        gameObject().setTag("Untagged");
        startSequence(settle(m.tag));
        return;
    }
}

Sequence OpenCloseDoorV::settle(const char* tag) {
    co_await wait(kLeafSettle);
    gameObject().setTag(tag);
}

// clang-format off
MORVA_REGISTER(OpenCloseDoorV, MORVA_FIELD(doorOpen) MORVA_FIELD(doorHealth) MORVA_FIELD(doorDead)
                                   MORVA_FIELD(doorStop) MORVA_FIELD(doorDeadLjud))
// clang-format on

} // namespace morva
