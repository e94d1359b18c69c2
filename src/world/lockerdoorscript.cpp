/*
 * Keeps doorOpen in step with the clips others start on the locker: the flag flips on a clip's
 * first frame, so the later frames change nothing.
 */
#include "world/lockerdoorscript.h"

#include "platform/anim/Animation.h"
#include "platform/core/Registry.h"

namespace morva {

void lockerdoorscript::update() {
    auto* anim = gameObject().getComponent<Animation>();
    if (!anim) return;
    if (!doorOpen && anim->isPlaying("LockerDoorOpen")) {
        doorOpen = true;
        gameObject().setTag("Untagged");
    } else if (doorOpen && anim->isPlaying("LockerDoorClose")) {
        doorOpen = false;
    }
}

// clang-format off
MORVA_REGISTER(lockerdoorscript, MORVA_FIELD(doorOpen))
// clang-format on

} // namespace morva
