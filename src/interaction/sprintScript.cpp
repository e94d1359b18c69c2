/*
 * Waits for sprintAnim to play, then runs drop() once to free the body and remove the object.
 */
#include "interaction/sprintScript.h"

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/RigidBody.h"

namespace morva {

void sprintScript::update() {
    if (sprintGone || !component<Animation>().isPlaying("sprintAnim")) return;
    // Set first, since the clip may still be playing next frame and would start drop() again.
    sprintGone = true;
    startSequence(drop());
}

Sequence sprintScript::drop() {
    co_await wait(1);
    component<RigidBody>().isKinematic = false;
    sparcle1->setActive(false);
    co_await wait(5);
    engine().destroy(gameObject());
}

// clang-format off
// clang-format off
MORVA_REGISTER(sprintScript, MORVA_FIELD(sprintGone) MORVA_FIELD(sparcle1))
// clang-format on
// clang-format on

} // namespace morva
