/*
 * Follows the door's clips to keep its state in step: each frame update sets the playing clip
 * against DoorOpen, and on a change flips the flag, clears the tag, sets the carve switch, turns
 * the collider off and starts a settle sequence that ends the swing. closeIfOpen only starts the
 * clip; update does the rest once it sees it playing. The left door differs just in the names
 * clips() returns.
 */
#include "world/OpenCloseOldDoor.h"

#include "platform/anim/Animation.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "world/DoorLeaf.h"
#include "world/enableDisableCarve.h"

namespace morva {

namespace {
constexpr float kOldSettle = 2, kBlockedSettle = 1;
}

OpenCloseOldDoor::Clips OpenCloseOldDoor::clips() const {
    return {"InnerdoorOpen", "InnerdoorClose", "doorOpen", "doorClosed"};
}

OpenCloseOldDoor::Clips OpenCloseLeftOldDoor::clips() const {
    return {"InnerdoorLeftOpen", "InnerdoorLeftClose", "doorLeftOpen", "doorLeftClosed"};
}

void OpenCloseOldDoor::update() {
    auto* anim = gameObject().getComponent<Animation>();
    const Clips c = clips();
    // A clip plays for many frames, but DoorOpen flips on the first, so each swing starts one
    // settle sequence.
    if (anim && !DoorOpen && anim->isPlaying(c.open)) {
        DoorOpen = true;
        gameObject().setTag("Untagged");
        setCarve(true);
        setCollider(false);
        startSequence(settleOpen());
    } else if (anim && DoorOpen && anim->isPlaying(c.close)) {
        DoorOpen = false;
        gameObject().setTag("Untagged");
        setCarve(false);
        setCollider(false);
        startSequence(settleClose());
    } else if (DoorBlocked) {
        gameObject().setTag("doorLockedNoKey");
    }
}

bool OpenCloseOldDoor::closeIfOpen() {
    auto* anim = gameObject().getComponent<Animation>();
    if (!DoorOpen || !anim || anim->isPlaying(clips().close)) return false;
    return anim->play(clips().close);
}

Sequence OpenCloseOldDoor::settleOpen() {
    co_await wait(kOldSettle);
    gameObject().setTag(clips().openTag);
    setCollider(true);
}

Sequence OpenCloseOldDoor::settleClose() {
    // A blocked door gets its collider back after 1 s instead of 2 and no closed tag, as update
    // gives it the locked one.
    if (DoorBlocked) {
        co_await wait(kBlockedSettle);
        setCollider(true);
        co_return;
    }
    co_await wait(kOldSettle);
    gameObject().setTag(clips().closedTag);
    setCollider(true);
}

void OpenCloseOldDoor::setCarve(bool open) {
    if (doorStop) doorStop->requireComponent<enableDisableCarve>().doorOpenCarve = open;
}

void OpenCloseOldDoor::setCollider(bool on) {
    if (Collider* c = leafCollider(gameObject())) c->setEnabled(on);
}

// clang-format off
MORVA_REGISTER(OpenCloseOldDoor, MORVA_FIELD(DoorOpen) MORVA_FIELD(DoorBlocked) MORVA_FIELD(doorStop))
MORVA_REGISTER_DERIVED(OpenCloseLeftOldDoor, OpenCloseOldDoor, )
// clang-format on

} // namespace morva
