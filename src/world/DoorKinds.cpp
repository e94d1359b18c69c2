/*
 * Holds one constant record per door member and the kind() overrides that hand it to DoorWatcher,
 * which does the watching and settling. DoorWatcher::update() compares the playing clip with
 * openClip and closeClip, sets the tag to "Untagged", and writes openTag or closedTag once
 * settleOpen or settleClose seconds have passed. The records are filled by position, so their
 * values must follow the field order of DoorKind. An empty lock or key string, or a negative
 * selfCloseAfter, switches the matching step off. Where closedTag equals lockedTag, a close leaves
 * the door locked again unless its key has taken the lock off.
 */
#include "world/DoorWatcher.h"

namespace morva {

// The house's door members: clip names, resting tags and settle times.
namespace {
// If openClip starts while the tag is still innerdoorLocked, the unlock sound plays instead of the
// opening one. The tag becomes innerdoorOpen 1 s later, and the door then stays open because
// selfCloseAfter keeps its default of -1.
const DoorKind kInner{"InnerdoorOpen_d2",
                      "InnerdoorClose_d2",
                      "InnerdoorLocked_d2",
                      "innerdoorOpen",
                      "innerdoorClosed",
                      "innerdoorLocked",
                      1,
                      1,
                      1,
                      DoorStyle::Inner};
// The wind door shuts itself 3 s after it settled open and is locked again,
// until the special key's lock comes off.
const DoorKind kWind{"InnerdoorOpen_d2",
                     "InnerdoorClose_d2",
                     "InnerdoorLocked_d2",
                     "innerdoorOpen",
                     "innerdoorLocked",
                     "innerdoorLocked",
                     1,
                     1,
                     1.3f,
                     DoorStyle::Inner,
                     3,
                     "InnerdoorClose_d2",
                     "",
                     false,
                     "vind2DoorOpen",
                     "innerdoorClosed"};
// The tag smalldoorLocked is also spelled out in DoorWatcher::barredToMorva(). Changing it only
// here would stop the door's own obstacle from carving while the door is locked.
const DoorKind kSmall{"SmallDoorOpen_d1",
                      "SmallDoorClose_d1",
                      "SmallDoorLocked",
                      "smalldoorOpen",
                      "smalldoorClosed",
                      "smalldoorLocked",
                      1,
                      1,
                      1,
                      DoorStyle::Small};
// With no lockedClip the rattle branch in update() cannot be entered, so the settleLock of 0 is
// never waited on. As a Cupboard its leaf collider goes off when a move begins and comes back with
// the resting tag, here after 0.5 s.
const DoorKind kGarde1{"Garde1Open_d1",    "Garde1Close_d1", "", "garde1Open", "garde1Closed", "", 0.5f, 0.5f, 0,
                       DoorStyle::Cupboard};
const DoorKind kKitchen1{
    "KitchenDoor1Open", "KitchenDoor1Close", "", "kitchenDoor1Open", "kitchenDoor1Closed", "", 0.5f, 0.5f, 0,
    DoorStyle::Cupboard};
const DoorKind kKitchen2{
    "KitchenDoor2Open", "KitchenDoor2Close", "", "kitchenDoor2Open", "kitchenDoor2Closed", "", 0.5f, 0.5f, 0,
    DoorStyle::Cupboard};
const DoorKind kKyl{"KylOpen", "KylClose", "", "kylOpen", "kylClosed", "", 0.5f, 0.5f, 0, DoorStyle::Cupboard};
// The vitrin doors settle in 1 s, so their colliders stay off twice as long as those of the
// kitchen cupboards. Each leaf has clips and tags of its own, which lets one rest open beside a
// closed one.
const DoorKind kVitrinL{
    "VitrindoorHallLOpen", "VitrindoorHallLClose", "", "vitrindoorLopen", "vitrindoorLclosed", "", 1, 1, 0,
    DoorStyle::Cupboard};
const DoorKind kVitrinR{
    "VitrindoorHallOpen", "VitrindoorHallClose", "", "vitrindoorRopen", "vitrindoorRclosed", "", 1, 1, 0,
    DoorStyle::Cupboard};
const DoorKind kVitrinVRL{
    "VitrindoorVRLOpen", "VitrindoorVRLClose", "", "vitrindoorVRLopen", "vitrindoorVRLclosed", "", 1, 1, 0,
    DoorStyle::Cupboard};
const DoorKind kVitrinVRR{
    "VitrindoorVRROpen", "VitrindoorVRRClose", "", "vitrindoorVRRopen", "vitrindoorVRRclosed", "", 1, 1, 0,
    DoorStyle::Cupboard};
// The back door shuts itself 3 s after it settled open and is locked again.
// It answers the ordinary door's rattle too, which is what the open button
// and Morva start on a locked door.
const DoorKind kBack{"BackDoorOpen",
                     "BackDoorClose",
                     "BackDoorLocked",
                     "innerdoorOpen",
                     "innerdoorLocked",
                     "innerdoorLocked",
                     1,
                     1,
                     1.3f,
                     DoorStyle::Plain,
                     3,
                     "BackDoorClose",
                     "InnerdoorLocked_d2",
                     true};
// The car's lids stay as the player left them overnight.
const DoorKind kBaklucka{"bakluckaOpen",
                         "bakluckaClose",
                         "",
                         "bakluckaOpen",
                         "bakluckaClosed",
                         "",
                         1,
                         1,
                         0,
                         DoorStyle::Plain,
                         -1,
                         "",
                         "",
                         false,
                         "",
                         "",
                         false};
// Only the final false, inHouse, differs from the defaults. The values from -1 onward repeat those
// defaults because a positional list cannot skip fields. That false makes closeEveryOpenDoor()
// pass this lid over.
const DoorKind kMotorhuv{"motorhuvOpen",
                         "motorhuvClose",
                         "",
                         "motorhuvOpen",
                         "motorhuvClosed",
                         "",
                         1,
                         1,
                         0,
                         DoorStyle::Plain,
                         -1,
                         "",
                         "",
                         false,
                         "",
                         "",
                         false};
// The Drawer style leaves collider and carving alone, so a move changes only the flags, the sound
// and the tag.
const DoorKind kLoda1{"Loda1Open", "Loda1Close", "", "loda1Open", "loda1Closed", "", 0.5f, 0.5f, 0, DoorStyle::Drawer};
const DoorKind kLoda2{"Loda2Open", "Loda2Close", "", "loda2Open", "loda2Closed", "", 0.5f, 0.5f, 0, DoorStyle::Drawer};
} // namespace

// The record must outlive the call: settleOpen() and settleClose() keep this reference across
// their waits, so returning a temporary here would leave them reading a dead object.
const DoorKind& OpenCloseDoors::kind() const { return kInner; }
// Without this override the class would inherit kInner from OpenCloseDoors, and the door would
// neither shut itself nor settle back to the locked tag.
const DoorKind& OpenCloseDoorVind::kind() const { return kWind; }
const DoorKind& OpenCloseSmallDoors::kind() const { return kSmall; }
const DoorKind& OpenCloseGarde1::kind() const { return kGarde1; }
const DoorKind& OpenCloseKitchenDoor1::kind() const { return kKitchen1; }
const DoorKind& OpenCloseKitchenDoor2::kind() const { return kKitchen2; }
const DoorKind& OpenCloseKyl::kind() const { return kKyl; }
const DoorKind& openCloseVitrindoorL::kind() const { return kVitrinL; }
const DoorKind& openCloseVitrindoorR::kind() const { return kVitrinR; }
const DoorKind& openCloseVitrindoorVRL::kind() const { return kVitrinVRL; }
const DoorKind& openCloseVitrindoorVRR::kind() const { return kVitrinVRR; }
const DoorKind& OpenCloseBackdoor::kind() const { return kBack; }
const DoorKind& openCloseBaklucka::kind() const { return kBaklucka; }
const DoorKind& openCloseMotorhuv::kind() const { return kMotorhuv; }
const DoorKind& OpenCloseLoda1::kind() const { return kLoda1; }
const DoorKind& OpenCloseLoda2::kind() const { return kLoda2; }

} // namespace morva
