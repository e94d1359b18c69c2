/*
 * Lets the boards that are still up fall when Morva's body enters, then destroys its own object so
 * that it happens once.
 */
#include "enemy/stopMorva.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace morva {

void stopMorva::onTriggerEnter(Collider& other) {
    // The destroying check stops a second contact from running this again before the object is
    // gone.
    if (other.isTrigger || other.gameObject().tag() != "morva" || gameObject().destroying()) return;
    const ObjectRef* planks[] = {&planka1, &planka2, &planka3};
    for (int k = 0; k < 3; ++k) {
        // Skips boards already taken down and references left empty.
        if (!engine().find(kAtticPlankNames[k]) || !*planks[k]) continue;
        GameObject& plank = **planks[k];
        if (auto* body = plank.getComponent<RigidBody>()) {
            // A kinematic body ignores gravity, so this is what lets the board drop.
            body->isKinematic = false;
            body->wakeUp();
        }
        if (auto* c = plank.getComponentInChildren<Collider>(true)) c->gameObject().setTag("plankawalk");
        if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot(taBortPlanka, 1);
    }
    engine().destroy(gameObject());
}

// clang-format off
MORVA_REGISTER(stopMorva, MORVA_FIELD(planka1) MORVA_FIELD(planka2) MORVA_FIELD(planka3) MORVA_FIELD(taBortPlanka))
// clang-format on

} // namespace morva
