/*
 * Shuts the house between two days in two passes: a sweep through closeEveryOpenDoor, then a fixed
 * table that pairs a door or drawer reference with the closing clip its Animation is asked to
 * play. Both passes feed one tally, closedLastTime, which the sweep sets and the table adds to.
 * The references are resolved during the call itself, so an object that is absent at that moment
 * is passed over and the rest still close.
 */
#include "flow/resetDay.h"

#include <utility>

#include "platform/anim/Animation.h"
#include "platform/core/Registry.h"
#include "world/DoorFamilyReset.h"

namespace morva {

// The sweep's result is assigned, not added, so it wipes the tally of the previous reset and has
// to stay ahead of the loop. If the sweep returns 4 and 30 clips from the table start,
// closedLastTime ends at 34.
void resetDay::resetDays() {
    // The table holds pointers to the members, so it must not outlive this call. Clips go by
    // furniture family, except the four vitrin doors, which each have their own.
    const std::pair<const ObjectRef*, const char*> closings[] = {
        {&door1, "InnerdoorClose_d2"},
        {&door2, "InnerdoorClose_d2"},
        {&door3, "InnerdoorClose_d2"},
        {&door4, "InnerdoorClose_d2"},
        {&door5, "SmallDoorClose_d1"},
        {&door6, "SmallDoorClose_d1"},
        {&door10, "SmallDoorClose_d1"},
        {&door7, "Garde1Close_d1"},
        {&door8, "Garde1Close_d1"},
        {&door9, "Garde1Close_d1"},
        {&loda1, "Loda1Close"},
        {&loda2, "Loda1Close"},
        {&loda11, "Loda1Close"},
        {&loda12, "Loda1Close"},
        {&loda3, "Loda2Close"},
        {&loda4, "Loda2Close"},
        {&loda5, "Loda2Close"},
        {&loda6, "Loda2Close"},
        {&loda7, "Loda2Close"},
        {&loda8, "Loda2Close"},
        {&loda9, "Loda2Close"},
        {&loda10, "Loda2Close"},
        {&kylDoor, "KylClose"},
        {&kitchenDoor1, "KitchenDoor1Close"},
        {&kitchenDoor2, "KitchenDoor1Close"},
        {&kitchenDoor3, "KitchenDoor1Close"},
        {&kitchenDoor4, "KitchenDoor1Close"},
        {&kitchenDoor5, "KitchenDoor2Close"},
        {&kitchenDoor6, "KitchenDoor2Close"},
        {&vitrinDoor1, "VitrindoorVRLClose"},
        {&vitrinDoor2, "VitrindoorVRRClose"},
        {&vitrinDoor3, "VitrindoorHallLClose"},
        {&vitrinDoor4, "VitrindoorHallClose"},
    };
    // Every open door of the house first, quietly; the list's clips then
    // start again on those it names, which changes nothing more.
    closedLastTime = closeEveryOpenDoor(engine());
    // A door the house does not have yet, or one still without its clips,
    // is left as it is.
    for (const auto& [door, clip] : closings) {
        // play's result decides the count: a clip that did not start leaves the tally alone.
        GameObject* g = door->get();
        Animation* anim = g ? g->getComponent<Animation>() : nullptr;
        if (anim && anim->play(clip)) ++closedLastTime;
    }
}

// clang-format off
// clang-format off
MORVA_REGISTER(resetDay,
    MORVA_FIELD(door1) MORVA_FIELD(door2) MORVA_FIELD(door3) MORVA_FIELD(door4) MORVA_FIELD(door5) MORVA_FIELD(door6)
    MORVA_FIELD(door7) MORVA_FIELD(door8) MORVA_FIELD(door9) MORVA_FIELD(door10) MORVA_FIELD(loda1)
    MORVA_FIELD(loda2) MORVA_FIELD(loda3) MORVA_FIELD(loda4) MORVA_FIELD(loda5) MORVA_FIELD(loda6)
    MORVA_FIELD(loda7) MORVA_FIELD(loda8) MORVA_FIELD(loda9) MORVA_FIELD(loda10) MORVA_FIELD(loda11)
    MORVA_FIELD(loda12) MORVA_FIELD(kylDoor) MORVA_FIELD(kitchenDoor1) MORVA_FIELD(kitchenDoor2)
    MORVA_FIELD(kitchenDoor3) MORVA_FIELD(kitchenDoor4) MORVA_FIELD(kitchenDoor5) MORVA_FIELD(kitchenDoor6)
    MORVA_FIELD(vitrinDoor1) MORVA_FIELD(vitrinDoor2) MORVA_FIELD(vitrinDoor3) MORVA_FIELD(vitrinDoor4)
    MORVA_FIELD(closedLastTime) MORVA_OP(resetDays))
// clang-format on
// clang-format on

} // namespace morva
