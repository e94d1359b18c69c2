/*
 * Polls the wardrobe door's own clip each frame and, on the first frame it is seen playing, starts
 * the other door's clip and frees the player in the same call. The two door classes share this
 * update() and differ only in the clip names, partner and sound they return.
 */
#include "world/IfgarderobDoorOpens.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "player/FPSControllerNEW.h"
#include "world/LaterParts.h"

namespace morva {

namespace {
constexpr float kOutSidestep = 6, kOutForward = 8;
}

void IfgarderobDoorOpens::update() {
    // Nothing in this class sets the flag back to true, so after one opening both doors stay idle
    // until it is set from elsewhere.
    if (!doorsClosed) return;
    auto* anim = gameObject().getComponent<Animation>();
    if (!anim || !anim->isPlaying(ownOpenClip())) return;
    doorsClosed = false;
    const ObjectRef other = otherDoor();
    other->requireComponent<Animation>().play(otherOpenClip());
    // The other door must not answer its own clip with a second opening.
    for (const auto& c : other->components())
        if (auto* w = dynamic_cast<IfgarderobDoorOpens*>(c.get())) w->doorsClosed = false;
    gameObject().setTag("Untagged");
    other->setTag("Untagged");
    // Goes by registered name, so a null object or one without AIfollow is simply skipped.
    setLaterField(nos.get(), "AIfollow", "playerHiding", false);
    auto& walk = player->requireComponent<FPSControllerNEW>();
    // These replace whatever speeds the player had while hiding.
    walk.sidestepSpeed = kOutSidestep;
    walk.forwardSpeed = kOutForward;
    doorButton->setActive(false);
    if (sounds() && !gardeDoorsOpen.empty())
        engine().service<AudioSystem>().playClipAtPoint(gardeDoorsOpen, transform().position());
}

// clang-format off
MORVA_REGISTER(IfgarderobDoorOpens, MORVA_FIELD(doorsClosed) MORVA_FIELD(gardeDoorH) MORVA_FIELD(doorV)
                                        MORVA_FIELD(doorH) MORVA_FIELD(nos) MORVA_FIELD(player)
                                            MORVA_FIELD(doorButton) MORVA_FIELD(gardeDoorsOpen))
MORVA_REGISTER_DERIVED(IfHgarderobDoorOpens, IfgarderobDoorOpens, )
// clang-format on

} // namespace morva
