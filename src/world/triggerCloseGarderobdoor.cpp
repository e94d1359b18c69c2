/*
 * Shuts the player in the wardrobe: entering the volume plays both close clips, marks and retags
 * the doors, shows the door button, slows the walk and tells the follower that the player hides.
 * Only entry is handled, so the speed, the hiding flag and playerInLocker stay as set here until
 * other code changes them.
 */
#include "world/triggerCloseGarderobdoor.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "player/FPSControllerNEW.h"
#include "world/IfgarderobDoorOpens.h"
#include "world/LaterParts.h"

namespace morva {

void triggerCloseGarderobdoor::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    playerInLocker = true;
    doorButton->setActive(true);
    doorV->requireComponent<Animation>().play("VgarderobDoorClose");
    doorH->requireComponent<Animation>().play("HgarderobDoorClose");
    doorV->requireComponent<IfgarderobDoorOpens>().doorsClosed = true;
    // The two leaves carry different component types, so the H door must be asked for its own.
    doorH->requireComponent<IfHgarderobDoorOpens>().doorsClosed = true;
    auto& walk = player->requireComponent<FPSControllerNEW>();
    // Both speeds are overwritten and the old values aren't kept.
    walk.sidestepSpeed = walk.forwardSpeed = 1;
    setLaterField(nos.get(), "AIfollow", "playerHiding", true);
    doorV->setTag("garderobDoorV");
    doorH->setTag("garderobDoorH");
    if (!gardeDoorsClose.empty())
        engine().service<AudioSystem>().playClipAtPoint(gardeDoorsClose, transform().position());
}

// clang-format off
MORVA_REGISTER(triggerCloseGarderobdoor, MORVA_FIELD(doorV) MORVA_FIELD(doorH) MORVA_FIELD(player) MORVA_FIELD(nos)
                                             MORVA_FIELD(doorButton) MORVA_FIELD(gardeDoorsClose)
                                                 MORVA_FIELD(playerInLocker))
// clang-format on

} // namespace morva
