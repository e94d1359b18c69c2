#pragma once
#include <array>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/ObjectRef.h"

namespace morva {

class GameObject;
class InventoryController;
class PickUp;

// What a held item does to the target aimed at (hit), once per press.
using UseAction = void (*)(PickUp& probe, GameObject& hit);

// A place in the house that needs an item: aimed at, it shows the button and
// the ring; pressed without the item it shows its need text for 3 s.
struct UseTarget {
    const char* tag;
    UseAction action; // nullptr: the item does nothing here
    // Either of these have-flags is enough; none at all: no item is needed.
    std::array<bool InventoryController::*, 2> items{};
    ObjectRef PickUp::*needText = nullptr;
    AudioClip PickUp::*missingClip = nullptr;   // played as well when the item is missing
    ObjectRef PickUp::*missingAnimOn = nullptr; // an object that plays missingAnim then
    const char* missingAnim = nullptr;
    bool noItemHelps = false; // the need text comes on every press
    bool showsButton = true;  // false: only the aim ring shows
};

// The target carrying this tag, or nullptr.
const UseTarget* findUseTarget(const std::string& tag);

} // namespace morva
