#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Closes every door and drawer at the end of a day by playing its closing
// clip; each door notices the clip and says it is closed itself.
class resetDay : public Behaviour {
public:
    ObjectRef door1, door2, door3, door4, door5, door6, door7, door8, door9, door10;
    ObjectRef loda1, loda2, loda3, loda4, loda5, loda6, loda7, loda8, loda9, loda10, loda11, loda12;
    ObjectRef kylDoor, kitchenDoor1, kitchenDoor2, kitchenDoor3, kitchenDoor4, kitchenDoor5, kitchenDoor6;
    ObjectRef vitrinDoor1, vitrinDoor2, vitrinDoor3, vitrinDoor4;

    void resetDays();
    int closedLastTime = 0; // how many closing clips the last reset started
};

} // namespace morva
