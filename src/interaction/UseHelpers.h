#pragma once
// The small steps the use actions share.
#include "interaction/InventoryController.h"
#include "interaction/PickUp.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"

namespace morva::use {

inline InventoryController& inventory(PickUp& p) { return p.gameController->requireComponent<InventoryController>(); }

// A one-shot on the aim's own source.
inline void playClip(PickUp& p, const AudioClip& clip) { p.component<AudioSource>().playOneShot(clip); }

// A finished target no longer answers the probe.
inline void retag(GameObject& hit) { hit.setTag("Untagged"); }

// Let go of whatever held it up: it drops under gravity.
inline void falls(GameObject& o) { o.requireComponent<RigidBody>().isKinematic = false; }

// An item that stays where it was used: gone from the hand and the game.
inline void usedUp(PickUp& p, ObjectRef PickUp::*hand, bool InventoryController::*have) {
    (p.*hand)->setActive(false);
    inventory(p).*have = false;
    p.dropObjectButton->setActive(false);
}

// Fitted from the hand: nothing is left to drop or to pick up this press.
inline void placedFromHand(PickUp& p) {
    p.pickUp = false;
    p.dropObject = false;
    p.mittenRing->setActive(false);
}

} // namespace morva::use
